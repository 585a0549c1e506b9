#include "app/app_icon.h"

#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/icon.h>

#include "icon/icon_design.h"

wxImage MakeAppImage(int size) {
  wxImage image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const icon::Rgb c = icon::ColourAt(x, y, size);
      image.SetRGB(x, y, c.r, c.g, c.b);
    }
  }
  return image;
}

wxIconBundle MakeAppIcons() {
  // An installed program finds its icon in the icon theme, at every size the theme has.
  // (Asked for one icon first: a bundle that is not found makes wx assert.)
  if (wxArtProvider::GetIcon(kAppIconName, wxART_FRAME_ICON).IsOk())
    return wxArtProvider::GetIconBundle(kAppIconName, wxART_FRAME_ICON);
  wxIconBundle icons;
  for (const int size : {16, 32}) {
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(MakeAppImage(size)));
    icons.AddIcon(icon);
  }
  return icons;
}
