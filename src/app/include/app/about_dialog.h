// The About box: the icon, the program's name and version and the maker's details.
#pragma once

#include <wx/dialog.h>

#include <string>

#include "version/version.h"

// "Tobiuo X  Version " and the program's version.
inline std::string AboutVersionText() {
  return std::string("Tobiuo X  Version ") + kProgramVersion;
}
// The maker's details, top to bottom on screen.
inline constexpr const char* kAboutContact = "Tobiuo X developers <tobiuox@example.org>";
inline constexpr const char* kAboutWeb = "https://tobiuox.example.org/";
inline constexpr const char* kAboutRights = "Copyright (C) Tobiuo X developers";

class CAboutDialog : public wxDialog {
 public:
  explicit CAboutDialog(wxWindow* parent);
};
