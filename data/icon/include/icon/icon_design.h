// The program's icon: one design for the window, the About box and the installed theme
// icons. A blue square whose upper half is a light cyan panel with blue strokes, like text
// on the viewer, and a yellow cross in the lower right corner.
#pragma once

#include <cstdint>

namespace icon {

struct Rgb {
  uint8_t r, g, b;
};

// [x0, x1) x [y0, y1) on the design's grid, painted in the table's order.
struct Rect {
  int x0, y0, x1, y1;
  Rgb colour;
};

// Every edge lies on an even unit, so the pictures at 16, 48 and 32 x 2^n pixels fall on
// whole pixels.
inline constexpr int kGrid = 32;

inline constexpr Rgb kNavy{0x00, 0x00, 0x80};
inline constexpr Rgb kBlue{0x00, 0x00, 0xFF};
inline constexpr Rgb kLightCyan{0x00, 0xFF, 0xFF};
inline constexpr Rgb kYellow{0xFF, 0xFF, 0x00};

inline constexpr Rect kDesign[] = {
    {0, 0, 32, 32, kNavy},  // the square's rim
    {2, 2, 30, 30, kBlue},
    // The panel, with two rows of strokes.
    {4, 4, 28, 16, kLightCyan},
    {6, 6, 12, 8, kBlue},
    {14, 6, 20, 8, kBlue},
    {22, 6, 26, 8, kBlue},
    {6, 10, 16, 12, kBlue},
    {18, 10, 24, 12, kBlue},
    // The cross.
    {22, 18, 26, 30, kYellow},
    {18, 22, 30, 26, kYellow},
};

// The design's colour of pixel (x, y) in a picture of size x size pixels: the colour of the
// last rectangle that covers the pixel's top left corner once scaled.
constexpr Rgb ColourAt(int x, int y, int size) {
  Rgb colour = kDesign[0].colour;
  for (const Rect& r : kDesign) {
    const auto scaled = [size](int v) { return v * size / kGrid; };
    if (x >= scaled(r.x0) && x < scaled(r.x1) && y >= scaled(r.y0) && y < scaled(r.y1))
      colour = r.colour;
  }
  return colour;
}

}  // namespace icon
