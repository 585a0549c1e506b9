#include "display/layout.h"

#include <algorithm>
#include <cstring>

#include "display/glyph.h"

namespace {

constexpr int kCR = 0x0D;

}  // namespace

void DrawGlyph(Surface& s, int x, int y, const Glyph& g, bool wide) {
  // As far as the cell lies on the surface: in a viewer narrower than a cell the layout
  // still puts the cell at the left edge.
  const int columns = std::min(wide ? kWideColumns : kNarrowColumns, s.Width() - x);
  const int rows = std::min(10, s.Height() - y);
  for (int r = 0; r < rows; ++r) {
    if (g.rows[r] == 0)
      continue;
    for (int k = 0; k < columns; ++k) {
      if (GlyphDot(g, r, k, wide))
        s.Dot(x + k, y + r);
    }
  }
}

int LazyText::Fetch(size_t i) {
  while (!ended_ && i >= data_.size()) {
    if (!producer_ || !producer_(buffer_))
      ended_ = true;
    data_ = buffer_;
  }
  return i < data_.size() ? static_cast<unsigned char>(data_[i]) : -1;
}

std::string_view LazyText::Whole() {
  while (!ended_)
    Fetch(data_.size());
  return data_;
}

size_t LaidOutLength(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == 0)
      return i;
    i += CharLength(c);
  }
  return text.size();
}

LayoutResult LayOutText(LazyText& text, int32_t first_line, Surface& surface, LayoutStart start) {
  LayoutResult result;
  if (start.skipped > 0)
    result.up = LayoutResult::Up::kEnable;  // as the skip of the last of those lines left it
  const int right = surface.Width();
  const int bottom = surface.Height();
  int x = 1;
  int y = 1;
  int32_t skipped = start.skipped;
  size_t i = start.offset;
  for (;;) {
    const int c = text.At(i);
    if (c < 0)
      break;  // end of the text
    if (x + 12 > right) {
      x = 1;
      y += 10;
    }
    if (y + 10 > bottom) {
      result.more = true;
      break;
    }
    result.more = false;
    if (c == 0)
      break;
    if (first_line == 0)
      result.up = LayoutResult::Up::kDisable;
    if (c == kCR) {
      // The byte after the CR, normally its LF, is passed over unread.
      y += 10;
      x = 1;
      if (first_line > skipped) {
        ++skipped;
        result.up = LayoutResult::Up::kEnable;
        x = 1;
        y = 1;
      }
    } else if (first_line > skipped) {
      ++i;  // passed over a byte at a time: no pairing while lines are skipped
      continue;
    } else if (IsSjisLead(c)) {
      const int d = text.At(i + 1);
      DrawGlyph(surface, x, y, WideGlyph(c, d < 0 ? 0 : d), true);
      x += kWideColumns;
    } else {
      DrawGlyph(surface, x, y, NarrowGlyph(c), false);  // control bytes draw their box
      x += kNarrowColumns;
    }
    i += CharLength(c);
  }
  return result;
}

Reading DetectCode(const unsigned char* text, size_t length) {
  // Eight bytes at a time past plain ASCII without ESC, which is most romaji text.
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kHigh = 0x8080808080808080u;
  size_t i = 0;
  while (i < length) {
    if (i + 8 <= length) {
      uint64_t w;
      std::memcpy(&w, text + i, 8);
      const uint64_t esc = w ^ (kOnes * 0x1B);
      if (((((esc - kOnes) & ~esc) | w) & kHigh) == 0) {
        i += 8;
        continue;
      }
    }
    const size_t end = std::min(length, i + 8);
    for (; i < end; ++i) {
      if (text[i] == 0x1B)
        return Reading::kJis;
      if (IsSjisLead(text[i]))
        return Reading::kSjis;
    }
  }
  return Reading::kRomaji;
}
