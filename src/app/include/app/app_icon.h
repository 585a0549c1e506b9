// The program's icon (the design in icon/icon_design.h): a blue square whose upper half is
// a light cyan panel with blue strokes, and a yellow cross in its lower right corner.
#pragma once

#include <wx/iconbndl.h>
#include <wx/image.h>

// The icon's name in the icon theme, as the desktop entry names it.
inline constexpr const char* kAppIconName = "tobiuox";

// The picture at size x size pixels (16 and 32 are the sizes the program draws itself).
wxImage MakeAppImage(int size);

// The window icon: the theme's icons when the theme has the program's (an installed
// program), else the picture drawn at 16 and 32 pixels.
wxIconBundle MakeAppIcons();
