// The built-in font written out for other programs: BDF fonts and a specimen sheet.
#pragma once

#include <string>
#include <vector>

#include "display/glyph.h"
#include "display/surface.h"

enum class FontEncoding {
  kJisX0208,  // the double-byte glyphs by JIS code: rows 1-84 and NEC row 13
  kJisX0201,  // the single bytes 0x20-0x7E and 0xA1-0xDF by byte
  kUnicode,   // both, by the code point that CP932 gives them
};

// One character of an exported font.
struct FontChar {
  unsigned encoding;  // the BDF ENCODING: JIS code, byte or code point
  unsigned sjis;      // the Shift-JIS code it is drawn for in the program
  const Glyph* glyph;
  int width;  // 12 for a double-byte glyph, 6 for a single byte
};

// Shift-JIS pair (lead * 256 + trail) of JIS X 0208 row 1-94, cell 1-94.
unsigned SjisOfJis(int row, int cell);

// The characters of a font in order of encoding. Empty for kUnicode when the system has no
// CP932 converter.
std::vector<FontChar> FontChars(FontEncoding encoding);

// A whole BDF 2.1 font, with the source font's copyright and licence in its comments and
// properties.
std::string EncodeBdf(FontEncoding encoding, const std::vector<FontChar>& chars);

// Every glyph of the font in a grid: the single bytes by high and low digit, the double bytes
// by JIS row (1-8, NEC 13, 16-84) and cell (1-94), with the labels drawn in the font itself.
Surface FontSheet();
