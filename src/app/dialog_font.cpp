/*
 * Gives a small Swiss dialog font and turns dialog-unit rectangles into pixel rectangles, using
 * base units measured in a window's current font.
 */
#include "app/dialog_font.h"

wxFont DialogFont() {
  return wxFont(wxFontInfo(7.5).Family(wxFONTFAMILY_SWISS));
}

BaseUnits MeasureBaseUnits(const wxWindow& window) {
  int width = 0, height = 0;
  window.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &width, &height);
  // The measured string's height is dropped; the character height comes from GetCharHeight.
  return BaseUnitsOfFont(width, window.GetCharHeight());
}

wxRect DluToRect(DluRect dlu, BaseUnits base) {
  const PxRect r = DluToPx(dlu, base);
  return wxRect(r.x, r.y, r.w, r.h);
}
