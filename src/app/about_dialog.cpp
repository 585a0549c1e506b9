#include "app/about_dialog.h"

#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <algorithm>

#include "app/app_icon.h"
#include "app/dialog_font.h"

namespace {

// The box's template in dialog units, in template order.
constexpr DluRect kBoxDlu{0, 0, 235, 65};
constexpr DluRect kIconDlu{11, 17, 21, 23};
constexpr DluRect kVersionDlu{40, 10, 119, 8};
constexpr DluRect kRightsDlu{40, 49, 119, 8};
constexpr DluRect kOkDlu{178, 7, 50, 14};
constexpr DluRect kContactDlu{40, 23, 124, 8};
constexpr DluRect kWebDlu{40, 36, 130, 8};

}  // namespace

AboutDialog::AboutDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("About Tobiuo X"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
  SetFont(DialogFont());
  const BaseUnits base = MeasureBaseUnits(*this);
  SetClientSize(DluToRect(kBoxDlu, base).GetSize());
  auto pos = [base](DluRect dlu) { return DluToRect(dlu, base).GetPosition(); };
  auto size = [base](DluRect dlu) { return DluToRect(dlu, base).GetSize(); };
  // An icon control takes the icon's own size at its top left corner.
  new wxStaticBitmap(this, wxID_ANY, wxBitmap(MakeAppImage(32)), pos(kIconDlu), wxSize(32, 32));
  new wxStaticText(this, wxID_ANY, AboutVersionText(), pos(kVersionDlu), size(kVersionDlu),
                   wxST_NO_AUTORESIZE);
  // The maker's lines lie below the OK button and take the width their text needs in the
  // box's own font (GTK sizes a label by the font it had before it joined the box); the box
  // grows to the right where a line needs more than its 235 units.
  int right = 0;
  auto line = [this, &right](const char* text, wxPoint at) {
    auto* label = new wxStaticText(this, wxID_ANY, wxGetTranslation(text), at);
    label->SetSize(label->GetBestSize());
    right = std::max(right, label->GetRect().GetRight() + 1);
  };
  line(kAboutRights, pos(kRightsDlu));
  auto* ok = new wxButton(this, wxID_OK, _("OK"), pos(kOkDlu), size(kOkDlu));
  line(kAboutContact, pos(kContactDlu));
  line(kAboutWeb, pos(kWebDlu));
  const int margin = DluToPxX(kIconDlu.x, base);
  SetClientSize(std::max(GetClientSize().x, right + margin), GetClientSize().y);

  ok->SetDefault();
  ok->SetFocus();
  SetEscapeId(wxID_OK);
  CentreOnParent();
}
