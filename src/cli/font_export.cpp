/*
 * Builds the character lists of the exported fonts from the program's glyph tables and writes them
 * as BDF 2.1 text. FontChars picks one of three sets: the double-byte set, walked by JIS row and
 * cell through SjisOfJis; the single-byte set; or both, re-keyed by code point through an iconv
 * CP932 converter. EncodeBdf then writes a header with the licence comments, the XLFD name and the
 * properties, followed by one character block per FontChar in the order given.
 */
#include "font_export.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "codec/iconv_conv.h"

namespace {

// A glyph is ten rows high, nine above and including the base line and one below. That gives
// FONT_DESCENT 1 and the -1 y offset of every bounding box.
constexpr int kCellHeight = 10;
constexpr int kAscent = 9;  // rows 0-8; row 8 is the base line, row 9 the descent
constexpr int kPointSize = 100;
constexpr int kResolution = 75;

bool IsBlank(const Glyph& g) {
  return std::all_of(g.rows, g.rows + 10, [](uint32_t row) { return row == 0; });
}

// The double-byte characters with a glyph of their own, by JIS code: JIS X 0208 rows 1-8 and
// 16-84 and the NEC row 13. Unassigned cells are blank in the font and left out, but for the
// full-width space.
std::vector<FontChar> WideChars() {
  // Tries every cell of rows 1-84. A cell stays only when the lookup finds it outside the fallback
  // table with at least one dot, so the glyph tables decide which rows appear.
  std::vector<FontChar> out;
  for (int row = 1; row <= 84; ++row) {
    for (int cell = 1; cell <= 94; ++cell) {
      const unsigned sjis = SjisOfJis(row, cell);
      const GlyphRef ref = FindWideGlyph(sjis >> 8, sjis & 0xFF);
      // 0x8140, row 1 cell 1, is kept though blank because it is the full-width space, and its JIS
      // code 0x2121 is the DEFAULT_CHAR of the JIS X 0208 font.
      if (ref.table == GlyphTable::kFallback || (IsBlank(*ref.glyph) && sjis != 0x8140))
        continue;
      // The JIS code puts row + 0x20 over cell + 0x20: row 16 cell 1 gives 0x3021, drawn for
      // Shift-JIS 0x889F.
      out.push_back({unsigned((row + 0x20) << 8 | (cell + 0x20)), sjis, ref.glyph, 12});
    }
  }
  return out;
}

std::vector<FontChar> NarrowChars() {
  std::vector<FontChar> out;
  // 158 bytes, 0x20-0x7E and 0xA1-0xDF, each used as its own encoding.
  for (unsigned b = 0x20; b <= 0xDF; ++b) {
    if (b <= 0x7E || b >= 0xA1)
      out.push_back({b, b, &NarrowGlyph(b), 6});
  }
  return out;
}

// The code point that CP932 gives a single byte or pair, or nothing.
class Cp932 {
 public:
  bool Ok() const { return iconv_.Ok(); }
  // A single byte (sjis up to 0xFF) is passed alone from the second slot; a pair passes lead then
  // trail. Only exactly four output bytes, one code point, count; a failed conversion or any other
  // length gives nothing. Byte 0x41 gives 41 00 00 00, read back as 0x41.
  std::optional<unsigned> CodePoint(unsigned sjis) {
    const char in[2] = {char(sjis >> 8), char(sjis & 0xFF)};
    unsigned char out[8];
    size_t got = 0;
    const bool pair = sjis > 0xFF;
    if (!iconv_.Convert(pair ? in : in + 1, pair ? 2 : 1, out, sizeof out, got) || got != 4)
      return std::nullopt;
    return unsigned(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
  }

 private:
  Iconv iconv_{"UTF-32LE", "CP932"};
};

// Both sets by code point. The byte 0x5C draws a yen sign, so it goes to U+00A5, not to the
// backslash CP932 names; the NEC copies of row-2 symbols, which CP932 reads as the same
// characters, go once, as the row-2 glyph.
std::vector<FontChar> UnicodeChars() {
  // Without the converter the list is empty, which Make reports.
  Cp932 cp932;
  if (!cp932.Ok())
    return {};
  std::map<unsigned, FontChar> by_code_point;
  // Single bytes go in before pairs, and insert keeps the first entry for a code point. A pair
  // whose code point a byte already has is dropped, and among pairs the lowest JIS row wins, so
  // row 2 comes before NEC row 13.
  for (std::vector<FontChar> set : {NarrowChars(), WideChars()}) {
    for (FontChar c : set) {
      const std::optional<unsigned> u = c.sjis == 0x5C ? 0xA5u : cp932.CodePoint(c.sjis);
      if (!u)
        continue;
      c.encoding = *u;
      by_code_point.insert({*u, c});
    }
  }
  // The map is ordered, so the list comes out by ascending code point.
  std::vector<FontChar> out;
  for (const auto& [u, c] : by_code_point)
    out.push_back(c);
  return out;
}

// Formats up to two unsigned values into 96 bytes, and longer text is cut. A format with one
// conversion ignores the second value.
std::string Format(const char* format, unsigned a, unsigned b = 0) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

}  // namespace

// Two rows share a lead: 0x81-0x9F up to row 62, and from 0xE0 on from row 63. Odd rows take
// trails 0x40-0x9E, skipping 0x7F (cell 64 goes to 0x80), while even rows take 0x9F-0xFC. Row 1
// cell 1 gives 0x8140, and row 16 cell 1 gives 0x889F.
unsigned SjisOfJis(int row, int cell) {
  const unsigned lead = unsigned((row + 1) / 2 + (row <= 62 ? 0x80 : 0xC0));
  unsigned trail = row % 2 ? unsigned(cell + 0x3F + (cell >= 64 ? 1 : 0)) : unsigned(cell + 0x9E);
  return lead << 8 | trail;
}

std::vector<FontChar> FontChars(FontEncoding encoding) {
  switch (encoding) {
    case FontEncoding::kJisX0208:
      return WideChars();
    case FontEncoding::kJisX0201:
      return NarrowChars();
    case FontEncoding::kUnicode:
      return UnicodeChars();
  }
  return {};
}

namespace {

struct BdfNames {
  const char* registry;
  const char* charset_encoding;
  unsigned default_char;  // a blank glyph: the space of the set
  const char* about;
};

BdfNames NamesOf(FontEncoding encoding) {
  switch (encoding) {
    case FontEncoding::kJisX0208:
      return {"JISX0208.1983", "0", 0x2121,
              "JIS X 0208 rows 1-84 and the NEC special characters of row 13 (JIS codes "
              "0x2D21-0x2D7C), by JIS code; each glyph is named by its Shift-JIS code"};
    case FontEncoding::kJisX0201:
      return {"JISX0201.1976", "0", 0x20,
              "the single bytes of Shift-JIS: ASCII with a yen sign at 0x5C and a tilde at "
              "0x7E, and the half-width katakana 0xA1-0xDF"};
    case FontEncoding::kUnicode:
      break;
  }
  return {"ISO10646", "1", 0x3000,
          "the single and double bytes of Shift-JIS by the code point of the CP932 mapping "
          "(the yen sign at 0x5C as U+00A5); each glyph is named by its Shift-JIS code"};
}

// The source font's notice, which its licence asks to keep with every copy.
constexpr const char* kCopyright = "Copyright (C) 2002-2005 COZ <coz@users.sourceforge.jp>";
constexpr const char* kLicence[] = {
    "Glyphs fitted from the M+ BITMAP FONTS (mplus_j10r, mplus_j10r-jisx0201, mplus_f10r),",
    "M+ BITMAP FONTS Copyright (C) 2002-2005 COZ <coz@users.sourceforge.jp>, under their",
    "licence:",
    "  These fonts are free software.",
    "  Unlimited permission is granted to use, copy, and distribute it, with",
    "  or without modification, either commercially and noncommercially.",
    "  THESE FONTS ARE PROVIDED \"AS IS\" WITHOUT WARRANTY.",
    "Fitted to a 12 x 10 cell and partly redrawn by Tobiuo X (tools/gen_font.py,",
    "tools/font_fixes.txt); the changes are under the same licence.",
};
constexpr const char* kNotice =
    "These fonts are free software. Unlimited permission is granted to use, copy, and "
    "distribute it, with or without modification, either commercially and noncommercially. "
    "THESE FONTS ARE PROVIDED \"AS IS\" WITHOUT WARRANTY.";

// A BDF string property doubles the quotes inside it.
std::string Quoted(const std::string& value) {
  std::string out;
  for (char c : value) {
    out += c;
    if (c == '"')
      out += '"';
  }
  return out;
}

std::string BdfHeader(FontEncoding encoding, const std::vector<FontChar>& chars) {
  const BdfNames names = NamesOf(encoding);
  int total_width = 0;
  for (const FontChar& c : chars)
    total_width += c.width;
  // AVERAGE_WIDTH is in tenths of a pixel, truncated: all pairs give 120 and all single bytes give
  // 60. An empty list gives 0 rather than dividing by zero.
  const unsigned average = chars.empty() ? 0 : unsigned(total_width * 10 / int(chars.size()));
  const std::string xlfd = "-tobiuox-Tobiuo X-Medium-R-Normal--10-100-75-75-C-" +
                           std::to_string(average) + "-" + names.registry + "-" +
                           names.charset_encoding;
  std::string out = "STARTFONT 2.1\n";
  for (const char* line : kLicence)
    out += std::string("COMMENT ") + line + "\n";
  out += std::string("COMMENT This font holds ") + names.about + ".\n";
  out += "FONT " + xlfd + "\n";
  out += Format("SIZE 10 %u %u\n", kResolution, kResolution);
  // Only the single-byte font is 6 wide. The Unicode font mixes both widths, so its box is 12.
  out += Format("FONTBOUNDINGBOX %u %u 0 -1\n", encoding == FontEncoding::kJisX0201 ? 6 : 12,
                kCellHeight);
  const std::string strings[][2] = {
      {"FOUNDRY", "tobiuox"},
      {"FAMILY_NAME", "Tobiuo X"},
      {"WEIGHT_NAME", "Medium"},
      {"SLANT", "R"},
      {"SETWIDTH_NAME", "Normal"},
      {"ADD_STYLE_NAME", ""},
      {"SPACING", "C"},
      {"CHARSET_REGISTRY", names.registry},
      {"CHARSET_ENCODING", names.charset_encoding},
      {"COPYRIGHT", kCopyright},
      {"NOTICE", kNotice},
  };
  const std::pair<const char*, unsigned> numbers[] = {
      {"PIXEL_SIZE", 10},
      {"POINT_SIZE", kPointSize},
      {"RESOLUTION_X", kResolution},
      {"RESOLUTION_Y", kResolution},
      {"AVERAGE_WIDTH", average},
      {"FONT_ASCENT", kAscent},
      {"FONT_DESCENT", kCellHeight - kAscent},
      {"DEFAULT_CHAR", names.default_char},
  };
  // The count is taken from the two arrays, 11 strings and 8 numbers, so adding a property keeps
  // STARTPROPERTIES right.
  out += Format("STARTPROPERTIES %u\n", unsigned(std::size(strings) + std::size(numbers)));
  for (const auto& [name, value] : strings)
    out += name + " \"" + Quoted(value) + "\"\n";
  for (const auto& [name, value] : numbers)
    out += std::string(name) + " " + std::to_string(value) + "\n";
  out += "ENDPROPERTIES\n";
  return out;
}

// With 10 points at 75 dpi, the SWIDTH divisor is 750, so width 12 gives 1152 and width 6 gives
// 576. Pairs are named with four hex digits (sjis889F) and bytes with two (sjis41).
std::string BdfChar(const FontChar& c) {
  // SWIDTH is the advance in thousandths of the point size: width * 72000 / (10 points * 75 dpi).
  const unsigned swidth = unsigned(c.width * 72000 / (kPointSize / 10 * kResolution));
  std::string out = Format(c.sjis > 0xFF ? "STARTCHAR sjis%04X\n" : "STARTCHAR sjis%02X\n", c.sjis);
  out += Format("ENCODING %u\n", c.encoding);
  out += Format("SWIDTH %u 0\nDWIDTH %u 0\n", swidth, unsigned(c.width));
  out += Format("BBX %u %u 0 -1\nBITMAP\n", unsigned(c.width), kCellHeight);
  // BDF pads each row to whole bytes. A 12-dot row is written as two bytes with the low four bits
  // cleared, and a 6-dot row as one byte with the low two bits cleared.
  for (uint32_t row : c.glyph->rows)
    out += c.width == 12 ? Format("%04X\n", row & 0xFFF0) : Format("%02X\n", row & 0xFC);
  out += "ENDCHAR\n";
  return out;
}

}  // namespace

std::string EncodeBdf(FontEncoding encoding, const std::vector<FontChar>& chars) {
  std::string out = BdfHeader(encoding, chars);
  // CHARS must equal the number of blocks that follow, one per FontChar in the order given.
  out += Format("CHARS %u\n", unsigned(chars.size()));
  for (const FontChar& c : chars)
    out += BdfChar(c);
  out += "ENDFONT\n";
  return out;
}
