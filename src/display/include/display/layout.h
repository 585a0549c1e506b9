// The layout of decoded Shift-JIS text in the viewer, and the guess of how to read a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "display/glyph.h"
#include "display/surface.h"
#include "reading/reading.h"
#include "sjis/byte_class.h"

// Text for the layout, whole or decoded piece by piece as the layout asks for more, so
// that decoding stops where drawing stops.
class LazyText {
 public:
  // Appends the next piece to the string; false once nothing is left.
  using Producer = std::function<bool(std::string&)>;

  // Text that is all there already (not copied: it must outlive this object).
  explicit LazyText(std::string_view whole) : data_(whole), ended_(true) {}
  explicit LazyText(Producer producer) : producer_(std::move(producer)) {}
  LazyText(const LazyText&) = delete;
  LazyText& operator=(const LazyText&) = delete;

  // The byte at i, or -1 when the text ends before i.
  int At(size_t i) {
    if (i < data_.size())
      return static_cast<unsigned char>(data_[i]);
    return Fetch(i);
  }
  // The whole text, produced to its end.
  std::string_view Whole();

 private:
  int Fetch(size_t i);

  std::string_view data_;
  std::string buffer_;
  Producer producer_;
  bool ended_ = false;
};

// Sets the glyph's dots in its cell (12 columns wide, or 6) with its top left at (x, y).
void DrawGlyph(Surface& s, int x, int y, const Glyph& g, bool wide);

// What a layout leaves behind for the buttons.
struct LayoutResult {
  bool more = false;  // stopped at the bottom edge with text left (DOWN enabled)
  enum class Up { kKeep, kDisable, kEnable } up = Up::kKeep;
};

// Where a layout begins: at a byte of the text with some lines already passed over, as the
// layout from the first byte would stand there while it still skips lines (the pen at
// (1, 1)). Only in a viewer at least 13 dots wide and 11 high does skipping keep the pen
// there, so only there may a layout begin past the first byte.
struct LayoutStart {
  size_t offset = 0;
  int32_t skipped = 0;
};
inline bool SkippingKeepsThePen(const Surface& s) {
  return s.Width() >= 13 && s.Height() >= 11;
}

// Clears nothing: draws the text from its first byte on at (1, 1), skipping first_line
// logical lines (each ended by CR, which takes the byte after it along), wrapping when
// fewer than 12 dots are left on a line and stopping at the bottom edge. A NUL or the
// end of the text ends it. Lead bytes (0x81-0x9F, 0xE0-0xEA) take the next byte as their
// trail byte whatever it is (a NUL past the end).
LayoutResult LayOutText(LazyText& text, int32_t first_line, Surface& surface,
                        LayoutStart start = {});

// How many bytes the layout takes for a character that starts with byte c, when it is not
// passing over skipped lines: a CR and a lead byte take the byte after them along.
constexpr size_t CharLength(unsigned c) {
  return (c & 0xFF) == 0x0D || IsSjisLead(c) ? 2 : 1;
}

// How many bytes of a text the layout reads when no edge stops it: up to the NUL that it
// reads as a character (a NUL taken along by a CR or a lead byte does not end it).
size_t LaidOutLength(std::string_view text);

// The reading a text asks for: JIS at an ESC, S-JIS at a lead byte, whichever comes
// first; romaji when neither occurs.
Reading DetectCode(const unsigned char* text, size_t length);
