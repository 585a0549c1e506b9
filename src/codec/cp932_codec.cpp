#include "codec/cp932_codec.h"

#include <array>
#include <cstdint>
#include <vector>

#include "cp932_tables.h"
#include "sjis/byte_class.h"

namespace {

// Characters that the JIS mapping of Shift-JIS (iconv's SHIFT_JIS, EUC-JP, and what GTK
// programs put on the clipboard) gives for codes that CP932 decodes to other characters,
// with their codes, so that a pasted 〜 or − keeps its code instead of becoming '?'. The
// em dash is the other common reading of 0x815C. A test compares this table with iconv's.
struct JisVariant {
  uint16_t c;
  uint16_t code;
};
constexpr JisVariant kJisVariants[] = {
    {0x00A5, 0x5C},    // YEN SIGN
    {0x203E, 0x7E},    // OVERLINE
    {0x2014, 0x815C},  // EM DASH
    {0x301C, 0x8160},  // WAVE DASH
    {0x2016, 0x8161},  // DOUBLE VERTICAL LINE
    {0x2212, 0x817C},  // MINUS SIGN
    {0x00A2, 0x8191},  // CENT SIGN
    {0x00A3, 0x8192},  // POUND SIGN
    {0x00AC, 0x81CA},  // NOT SIGN
};

// Which byte sequences are CP932 characters of their own, and the code of every character
// that one of them gives, from the generated tables (cp932_tables.cpp): a sequence counts
// only when it decodes to one character that encodes back to the same bytes.
struct Tables {
  std::array<wchar_t, 256> single{};                        // 0: not a character of its own
  std::vector<wchar_t> pair = std::vector<wchar_t>(65536);  // lead * 256 + trail
  // Character (BMP) -> its byte, or lead * 256 + trail; 0 when CP932 cannot hold it.
  std::vector<uint16_t> code = std::vector<uint16_t>(0x10000);

  Tables() {
    for (unsigned b = 1; b < 256; ++b) {
      single[b] = kCp932Single[b];
      if (single[b] != 0 && code[single[b]] == 0)
        code[single[b]] = static_cast<uint16_t>(b);
    }
    // In the order of the codes, so that the first code of a character wins.
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsCp932Lead(lead))
        continue;
      for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
        if (!IsCp932Trail(trail))
          continue;
        const wchar_t c = kCp932Pair[Cp932LeadRow(lead) * kCp932Trails + Cp932TrailColumn(trail)];
        pair[lead * 256 + trail] = c;
        if (c != 0 && code[c] == 0)
          code[c] = static_cast<uint16_t>(lead * 256 + trail);
      }
    }
    for (const JisVariant& v : kJisVariants) {
      if (code[v.c] == 0)
        code[v.c] = v.code;
    }
  }
};

const Tables& GetTables() {
  static const Tables kTables;
  return kTables;
}

}  // namespace

std::wstring EditorFromCp932(std::string_view bytes) {
  const Tables& t = GetTables();
  std::wstring text;
  text.reserve(bytes.size());
  const size_t n = bytes.size();
  for (size_t i = 0; i < n; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const unsigned next = i + 1 < n ? static_cast<unsigned char>(bytes[i + 1]) : 0x100;
    if (b == '\r') {
      if (next == '\n') {
        text += L'\n';
        ++i;
      } else {
        text += L'\r';
      }
    } else if (IsCp932Lead(b) && next < 0x100 && IsCp932Trail(next)) {
      // A lead byte before a trail byte is always one pair, so that the bytes around it
      // keep their meaning.
      const wchar_t c = t.pair[b * 256 + next];
      if (c != 0) {
        text += c;
      } else {
        text += ByteEscape(b);
        text += ByteEscape(static_cast<unsigned char>(next));
      }
      ++i;
    } else if (t.single[b] != 0) {
      text += t.single[b];
    } else {
      text += ByteEscape(b);  // NUL, a lone LF, a lone lead byte, an invalid byte
    }
  }
  return text;
}

namespace {

// The bytes of one character of the control: CR LF for a line break, the byte of an escape,
// the CP932 code, or '?' for a character that CP932 cannot hold. Returns how many.
inline size_t EncodeChar(const Tables& t, wchar_t c, char* out) {
  if (c == L'\n') {
    out[0] = '\r';
    out[1] = '\n';
    return 2;
  }
  if (c == L'\r') {
    out[0] = '\r';
    return 1;
  }
  if (IsByteEscape(char32_t(c))) {
    out[0] = static_cast<char>(c - kByteEscapeBase);
    return 1;
  }
  const unsigned code = c >= 0 && c < 0x10000 ? t.code[c] : 0;
  if (code > 0xFF) {
    out[0] = static_cast<char>(code >> 8);
    out[1] = static_cast<char>(code & 0xFF);
    return 2;
  }
  out[0] = code != 0 ? static_cast<char>(code) : '?';
  return 1;
}

}  // namespace

bool Cp932Holds(wchar_t c) {
  return c == L'\n' || c == L'\r' || IsByteEscape(char32_t(c)) ||
         (c >= 0 && c < 0x10000 && GetTables().code[c] != 0);
}

size_t Cp932OfChar(wchar_t c, char out[2]) {
  if (c >= 0 && c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (IsByteEscape(char32_t(c))) {
    out[0] = '?';  // a private-use character, not a byte here
    return 1;
  }
  return EncodeChar(GetTables(), c, out);
}

std::string Cp932FromEditor(std::wstring_view text) {
  const Tables& t = GetTables();
  std::string bytes;
  bytes.reserve(text.size() * 2);
  char buf[2];
  for (const wchar_t c : text)
    bytes.append(buf, EncodeChar(t, c, buf));
  return bytes;
}

size_t Cp932Size(std::wstring_view text) {
  const Tables& t = GetTables();
  size_t size = 0;
  char buf[2];
  for (const wchar_t c : text)
    size += EncodeChar(t, c, buf);
  return size;
}
