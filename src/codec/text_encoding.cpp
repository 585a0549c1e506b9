/*
 * Converts text between file bytes and the editor's wide characters in UTF-8 or Shift-JIS, and
 * turns input in UTF-8, EUC-JP or Shift-JIS into Shift-JIS bytes. GuessedEncoding picks the file
 * encoding, and the editor conversions dispatch on it. FileTextBuilder carries a line and column
 * across its Add calls, so it can report where the first character that Cp932Holds rejects stands.
 * Invalid input stops at its first bad byte in the Converted result. Utf8FromShiftJis instead
 * replaces each bad byte and goes on.
 */
#include "codec/text_encoding.h"

#include <cstring>
#include <cwchar>

#include "codec/cp932_codec.h"
#include "codec/iconv_conv.h"
#include "codec/utf8_codec.h"

const char* EncodingName(TextEncoding encoding) {
  return encoding == TextEncoding::kUtf8 ? "UTF-8" : "Shift-JIS";
}

// UTF-8 only when at least one non-ASCII sequence is seen and every one decodes. For example,
// "\xE3\x81\x82" decodes as one 3-byte character and gives UTF-8. "\x82\xA0" fails at 0x82 and
// gives Shift-JIS, and so does pure ASCII.
TextEncoding GuessedEncoding(std::string_view bytes) {
  bool beyond_ascii = false;
  for (size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t c;
    const size_t len = DecodeUtf8(bytes.substr(i), c);
    if (len == 0)
      return TextEncoding::kShiftJis;
    beyond_ascii = true;
    i += len;
  }
  return beyond_ascii ? TextEncoding::kUtf8 : TextEncoding::kShiftJis;
}

std::wstring EditorFromFileText(std::string_view bytes, TextEncoding encoding) {
  return encoding == TextEncoding::kUtf8 ? EditorFromUtf8(bytes) : EditorFromCp932(bytes);
}

FileText FileTextFromEditor(std::wstring_view chars, TextEncoding encoding) {
  FileTextBuilder builder(encoding);
  builder.Add(chars);
  return builder.Take();
}

void FileTextBuilder::Add(std::wstring_view chars) {
  if (encoding_ == TextEncoding::kUtf8) {
    text_.bytes += Utf8FromEditor(chars);
    return;
  }
  text_.bytes += Cp932FromEditor(chars);
  for (const wchar_t c : chars) {
    if (c == L'\n') {
      ++line_;
      column_ = 0;
      continue;
    }
    ++column_;
    // The post-increment tests the old count, so the position is recorded only for the first
    // rejected character, while unheld counts all of them.
    if (!Cp932Holds(c) && text_.unheld++ == 0) {
      text_.first_line = line_;
      text_.first_column = column_;
    }
  }
}

// Cuts after a byte below 0x40, which is a single-byte character in both encodings and no
// Shift-JIS trail byte, so no character is split. CR is excluded so a CR LF pair stays in one
// piece. For size 10, k runs 9 down to 5 first, and only then scans forward from 10.
size_t EditorPieceSize(std::string_view bytes, size_t size) {
  if (bytes.size() <= size)
    return bytes.size();
  auto ends_piece = [](char b) { return static_cast<unsigned char>(b) < 0x40 && b != '\r'; };
  for (size_t k = size; k-- > size / 2;) {
    if (ends_piece(bytes[k]))
      return k + 1;
  }
  for (size_t k = size; k < bytes.size(); ++k) {
    if (ends_piece(bytes[k]))
      return k + 1;
  }
  return bytes.size();
}

namespace {

void AppendCp932(char32_t c, std::string& out) {
  char buf[2];
  out.append(buf, Cp932OfChar(static_cast<wchar_t>(c), buf));
}

// Whether bytes, which hold no valid UTF-8 sequence at their start, are the beginning of
// one that the end of the input cut off.
bool CutOffUtf8(std::string_view bytes) {
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  const size_t len = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : 2;
  // Lead bytes outside C2-F4 never start a sequence. With len bytes already present, the failure
  // is real, not a cut.
  if (b0 < 0xC2 || b0 > 0xF4 || bytes.size() >= len)
    return false;
  std::string padded(bytes);
  while (padded.size() < len)
    padded += '\x80';
  // Padded with the smallest continuation bytes, or with the largest, it must decode.
  char32_t c;
  // Continuation limits differ by lead byte: after E0 the second byte must be at least A0, so 0x80
  // padding fails but 0xBF passes.
  if (DecodeUtf8(padded, c) != 0)
    return true;
  padded.replace(bytes.size(), std::string::npos, len - bytes.size(), '\xBF');
  return DecodeUtf8(padded, c) != 0;
}

Converted ShiftJisFromUtf8(std::string_view bytes) {
  Converted out;
  // A leading UTF-8 BOM is skipped and not converted.
  size_t i = bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom ? kUtf8Bom.size() : 0;
  out.bytes.reserve(bytes.size());
  while (i < bytes.size()) {
    char32_t c = 0;
    const size_t len = DecodeUtf8(bytes.substr(i), c);
    // bad_at is the offset of the first undecodable byte, and the bytes before it stay converted.
    if (len == 0) {
      out.bad_at = i;
      out.incomplete = CutOffUtf8(bytes.substr(i));
      return out;
    }
    AppendCp932(c, out.bytes);
    i += len;
  }
  return out;
}

Converted ShiftJisFromEucJp(std::string_view bytes) {
  Converted out;
  Iconv decode("WCHAR_T", "EUC-JP");
  std::string wide;
  if (!decode.Ok()) {
    out.bad_at = 0;
    return out;
  }
  // ConvertValid returns how many input bytes converted; a shorter count marks the first bad byte.
  const size_t valid = decode.ConvertValid(bytes, wide, out.incomplete);
  if (valid < bytes.size())
    out.bad_at = valid;
  out.bytes.reserve(wide.size() / sizeof(wchar_t));
  // The wide output is raw bytes, so each wchar_t is copied out with memcpy to avoid misaligned
  // reads.
  for (size_t k = 0; k + sizeof(wchar_t) <= wide.size(); k += sizeof(wchar_t)) {
    wchar_t c;
    std::memcpy(&c, wide.data() + k, sizeof c);
    AppendCp932(static_cast<char32_t>(c), out.bytes);
  }
  return out;
}

}  // namespace

Converted ShiftJisFromInput(std::string_view bytes, InputEncoding encoding) {
  switch (encoding) {
    case InputEncoding::kUtf8:
      return ShiftJisFromUtf8(bytes);
    case InputEncoding::kEucJp:
      return ShiftJisFromEucJp(bytes);
    case InputEncoding::kAuto:
      // Input guessed as Shift-JIS falls through and is copied unchanged.
      if (GuessedEncoding(bytes) == TextEncoding::kUtf8)
        return ShiftJisFromUtf8(bytes);
      break;
    case InputEncoding::kShiftJis:
      break;
  }
  return Converted{std::string(bytes)};
}

std::string Utf8FromShiftJis(std::string_view bytes) {
  Iconv decode("UTF-8", "CP932");
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  while (!bytes.empty()) {
    bool incomplete = false;
    // When the converter failed to open, valid stays 0, so every byte becomes U+FFFD.
    const size_t valid = decode.Ok() ? decode.ConvertValid(bytes, out, incomplete) : 0;
    if (valid == bytes.size())
      break;
    out += "\xEF\xBF\xBD";  // U+FFFD for the byte that starts no character
    bytes.remove_prefix(valid + 1);
  }
  return out;
}
