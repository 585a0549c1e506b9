/*
 * Turns a Surface of dots into image bytes, with each dot becoming a scale by scale block. It
 * writes either PBM P4 at one bit per pixel, or an RGB PNG with dots in black and the rest in
 * kGroundRgb. A nonzero byte from Surface::Row counts as a dot.
 */
#include "image_out.h"

#include "png_out/png_out.h"

std::string EncodePbm(const Surface& s, int scale) {
  const int w = s.Width() * scale;
  const int h = s.Height() * scale;
  std::string out = "P4\n" + std::to_string(w) + " " + std::to_string(h) + "\n";
  // P4 packs eight pixels to a byte, first pixel in the high bit, and pads each row: width 13
  // takes 2 bytes.
  const size_t row_bytes = (size_t(w) + 7) / 8;
  std::string row(row_bytes, '\0');
  for (int y = 0; y < s.Height(); ++y) {
    row.assign(row_bytes, '\0');
    const uint8_t* dots = s.Row(y);
    for (int x = 0; x < w; ++x) {
      if (dots[x / scale])
        row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
    }
    for (int k = 0; k < scale; ++k)
      out += row;
  }
  return out;
}

std::string EncodePng(const Surface& s, int scale) {
  return EncodePngRows(s.Width() * scale, s.Height() * scale, 3, [&](int y, uint8_t* row) {
    const uint8_t* dots = s.Row(y / scale);
    for (int x = 0; x < s.Width() * scale; ++x) {
      const bool black = dots[x / scale] != 0;
      for (int c = 0; c < 3; ++c)
        row[size_t(x) * 3 + c] = black ? 0 : kGroundRgb[c];
    }
  });
}
