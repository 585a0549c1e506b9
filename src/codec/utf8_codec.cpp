/*
 * Decodes and encodes UTF-8, and maps file bytes to editor characters and back. CR LF becomes one
 * '\n' in the editor and is written back as CR LF. Bytes that are no valid character, and NUL, a
 * bare LF or anything IsByteEscape accepts, become per-byte escapes that Utf8FromEditor turns back
 * into the same bytes.
 */
#include "codec/utf8_codec.h"

#include "codec/cp932_codec.h"

namespace {

bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

}  // namespace

// Returns the sequence length (1-4), or 0 for an empty, truncated or invalid sequence. Overlong
// forms, surrogates and values above 0x10FFFF are rejected: E0 80 80 builds 0, below least 0x800,
// so it gives 0.
size_t DecodeUtf8(std::string_view bytes, char32_t& c) {
  if (bytes.empty())
    return 0;
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  if (b0 < 0x80) {
    c = b0;
    return 1;
  }
  size_t len;
  char32_t least;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2, least = 0x80, c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3, least = 0x800, c = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4, least = 0x10000, c = b0 & 0x07;
  } else {
    return 0;
  }
  if (bytes.size() < len)
    return 0;
  for (size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (!IsContinuation(b))
      return 0;
    c = (c << 6) | (b & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    return 0;
  return len;
}

// Expects a scalar value up to 0x10FFFF; Utf8FromEditor filters before calling.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::wstring EditorFromUtf8(std::string_view bytes) {
  std::wstring text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const std::string_view rest = bytes.substr(i);
    // A lone CR stays a '\r' character, so only the CR LF pair becomes a line break.
    if (rest[0] == '\r') {
      const bool crlf = rest.size() > 1 && rest[1] == '\n';
      text += crlf ? L'\n' : L'\r';
      i += crlf ? 2 : 1;
      continue;
    }
    char32_t c = 0;
    const size_t len = DecodeUtf8(rest, c);
    if (len == 0 || c == 0 || c == '\n' || IsByteEscape(c)) {
      // Not a character of its own, or one that would pass for an escape or a line break:
      // its bytes travel one by one.
      const size_t n = len == 0 ? 1 : len;
      for (size_t k = 0; k < n; ++k)
        text += ByteEscape(static_cast<unsigned char>(rest[k]));
      i += n;
      continue;
    }
    text += static_cast<wchar_t>(c);
    i += len;
  }
  return text;
}

std::string Utf8FromEditor(std::wstring_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 3);
  for (const wchar_t wc : text) {
    const auto c = static_cast<char32_t>(wc);
    if (wc == L'\n') {
      bytes += "\r\n";
    } else if (IsByteEscape(c)) {
      // Undoes ByteEscape, restoring the original byte.
      bytes += static_cast<char>(c - char32_t(kByteEscapeBase));
    } else if (wc < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      bytes += '?';
    } else {
      AppendUtf8(c, bytes);
    }
  }
  return bytes;
}
