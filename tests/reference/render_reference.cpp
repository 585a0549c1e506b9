/*
 * Draws the editor text into a right-by-bottom grid of dots. The text is first turned into
 * Shift-JIS bytes, then laid out from (1,1) in cells 10 rows high: 6 dots wide for a single byte
 * and 12 for a lead-trail pair. A CR starts a new row. Lines before first_line are skipped. more
 * and down are set when text runs past the bottom, and up is set when lines were skipped.
 */
#include "reference/render_reference.h"

#include <algorithm>

#include "decode/jis.h"
#include "decode/romaji.h"
#include "display/glyph.h"

RenderOutcome RenderReference(const std::string& editor, Reading mode, int32_t first_line,
                              int right, int bottom) {
  RenderOutcome o;
  o.dots.assign(size_t(right) * bottom, 0);
  // Dots outside the grid are dropped, so glyphs at the edges are clipped instead of written out
  // of range.
  auto dot = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < right && y < bottom)
      o.dots[size_t(y) * right + x] = 1;
  };
  std::vector<unsigned char> buffer;
  int64_t count;
  if (mode == Reading::kRomaji || mode == Reading::kSjis) {
    std::string s = editor;
    if (mode == Reading::kRomaji)
      RomajiToKana(s);
    // An empty text returns at once, with picked left unset.
    if (s.empty())
      return o;
    buffer.assign(s.begin(), s.end());
    count = int64_t(buffer.size());
    buffer.push_back(0);  // what a lead byte at the very end takes as its trail
  } else {
    buffer.assign(editor.size() + 1, 0xEE);
    const std::string in = editor;  // NUL-terminated by std::string
    JisToSjis(buffer.data(), reinterpret_cast<const unsigned char*>(in.c_str()), mode);
    // The JIS output ends at its first NUL, not at a count, so count is set out of reach and the
    // end is taken from nul below.
    count = 0x7FFFFFFF;
  }
  size_t nul = 0;
  while (mode != Reading::kRomaji && mode != Reading::kSjis && buffer[nul] != 0)
    ++nul;

  int64_t i = 0;
  int x = 1, y = 1, skipped = 0;
  while (i < count) {
    // The wrap tests for a wide cell even before a narrow glyph, so a row ends once fewer than 12
    // dots are left.
    if (x + 12 > right)
      x = 1, y += 10;
    if (y + 10 > bottom) {
      o.more = 1, o.down = 1;
      break;
    }
    o.more = 0, o.down = 0;
    const unsigned char c = buffer[size_t(i)];
    if (c == 0)
      break;
    if (first_line == 0)
      o.up = 0;
    if (c == 0x0D) {
      // The ++i here and the one after the branches consume two bytes, so a CR also takes the next
      // byte along, the LF of CR LF.
      y += 10, x = 1, ++i;
      // While lines are still being skipped, each line end wipes the grid and starts again at the
      // top. With first_line 2, drawing begins after the second CR.
      if (first_line > skipped) {
        ++skipped, o.up = 1, x = 1, y = 1;
        std::fill(o.dots.begin(), o.dots.end(), 0);
      }
    } else if (first_line > skipped) {
    } else if (IsSjisLead(c)) {
      const unsigned char d = buffer[size_t(i) + 1];
      ++i;
      const Glyph& g = WideGlyph(c, d);
      // Wide glyph rows hold their 12 columns in bits 15 down to 4; narrow rows use bits 7 down to
      // 2.
      for (int r = 0; r < 10; ++r)
        for (int k = 0; k < 12; ++k)
          if ((g.rows[r] >> (15 - k)) & 1)
            dot(x + k, y + r);
      x += 12;
    } else {
      const Glyph& g = c < 0x20 ? ControlGlyph(c) : NarrowGlyph(c);
      for (int r = 0; r < 10; ++r)
        for (int k = 0; k < 6; ++k)
          if ((g.rows[r] >> (7 - k)) & 1)
            dot(x + k, y + r);
      x += 6;
    }
    ++i;
    // A CR or lead byte that took the decoder's NUL along ends the text.
    if (count == 0x7FFFFFFF && size_t(i) > nul)
      break;
  }
  o.picked = 1;
  return o;
}
