// What a byte is in Shift-JIS text: the one home of the byte ranges that the decoders, the
// glyph store, the layout and the editor boundary agree on. Only the low 8 bits of an
// argument count.
#pragma once

#include <cstdint>

// A byte that the built-in font and the layout take as the first of a pair:
// 0x81-0x9F and 0xE0-0xEA.
constexpr bool IsSjisLead(unsigned b) {
  b &= 0xFF;
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEA);
}

// A lead byte of code page 932, which reaches further than the font: 0x81-0x9F and
// 0xE0-0xFC.
constexpr bool IsCp932Lead(unsigned b) {
  b &= 0xFF;
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// A byte that can stand second in a pair: 0x40-0x7E and 0x80-0xFC.
constexpr bool IsCp932Trail(unsigned b) {
  b &= 0xFF;
  return b >= 0x40 && b <= 0xFC && b != 0x7F;
}
