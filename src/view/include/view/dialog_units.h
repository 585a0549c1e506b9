// Layout tables in dialog units and their conversion to pixels through a font's base
// units: a horizontal dialog unit is a quarter of the base width, a vertical one an eighth
// of the base height, rounded half away from zero. Rectangles convert edge by edge, so
// controls that touch in units touch in pixels.
#pragma once

#include <cstdint>

// A font's base units in pixels: its average letter width and its line height.
struct BaseUnits {
  int x, y;
};

// The base units of the classic 8-point dialog font at 96 DPI, which the form's font gives
// at the default text size: the sizes the command-line tool uses.
inline constexpr BaseUnits kClassicBaseUnits{6, 13};

// The base units of a font, by the classic rule: x from the summed width of the 52 letters
// A-Z a-z (half the width of 26 of them, rounded up from a half), y its line height.
constexpr BaseUnits BaseUnitsOfFont(int width_of_52_letters, int line_height) {
  return {(width_of_52_letters / 26 + 1) / 2, line_height};
}

// a * b / c rounded half away from zero.
constexpr int MulDiv(int a, int b, int c) {
  const int64_t p = int64_t(a) * b;
  const int64_t q = c < 0 ? -int64_t(c) : int64_t(c);
  const int64_t s = ((p < 0) != (c < 0)) ? -1 : 1;
  const int64_t m = p < 0 ? -p : p;
  return int(s * ((2 * m + q) / (2 * q)));
}

constexpr int DluToPxX(int x, BaseUnits base = kClassicBaseUnits) {
  return MulDiv(x, base.x, 4);
}
constexpr int DluToPxY(int y, BaseUnits base = kClassicBaseUnits) {
  return MulDiv(y, base.y, 8);
}

// A control's rectangle in dialog units and in pixels.
struct DluRect {
  int x, y, w, h;
};
struct PxRect {
  int x, y, w, h;
};

constexpr PxRect DluToPx(DluRect r, BaseUnits base = kClassicBaseUnits) {
  const int left = DluToPxX(r.x, base);
  const int top = DluToPxY(r.y, base);
  return {left, top, DluToPxX(r.x + r.w, base) - left, DluToPxY(r.y + r.h, base) - top};
}
