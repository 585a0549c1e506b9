// The font of the program's form and About box, and the base units that lay them out, so
// that both grow with the desktop's text size.
#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

#include "view/dialog_units.h"

// 7.5 points of the desktop's sans-serif face: at the default text size (96 DPI, text
// scale 1) Debian's Sans gives the classic 6 x 13 base units; a larger text size makes it,
// and with it every dialog unit, larger.
wxFont DialogFont();

// The base units of the window's own font.
BaseUnits MeasureBaseUnits(const wxWindow& window);

// A rectangle in dialog units, in the window's pixels.
wxRect DluToRect(DluRect dlu, BaseUnits base);
