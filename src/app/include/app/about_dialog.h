// The About box: the icon, the program's name and version and the maker's details.
#pragma once

#include <wx/dialog.h>

#include <string>

#include "i18n/translate.h"
#include "version/version.h"

// "Tobiuo X  Version " and the program's version, in the user's language.
inline std::string AboutVersionText() {
  return Substitute(Translate("Tobiuo X  Version %1"), {kProgramVersion});
}
// The maker's details, top to bottom on screen: what the program is, whose font it draws
// with under which terms (third_party/mplus), and the copyright.
inline constexpr const char* kAboutContact =
    TRANSLATABLE("Shows Japanese text in a 10-dot bitmap font");
inline constexpr const char* kAboutWeb = "Font: M+ BITMAP FONTS (C) COZ, free software";
inline constexpr const char* kAboutRights =
    TRANSLATABLE("Copyright (C) 2026 the Tobiuo X developers");

class AboutDialog : public wxDialog {
 public:
  explicit AboutDialog(wxWindow* parent);
};
