#include "app/file_dialog_start.h"

#include <wx/filename.h>
#include <wx/strconv.h>

FileDialogStart FileDialogStartAt(const std::string& path, bool save) {
  // The names as wx takes a file name from the system's bytes, split as wx splits them.
  const wxFileName current(wxString(path.c_str(), *wxConvFileName));
  const wxString folder = path.empty() ? wxString() : current.GetPath();
  const wxString name = !save          ? wxString()
                        : path.empty() ? wxString(kUntitledName)
                                       : current.GetFullName();
  return {folder.ToStdWstring(), name.ToStdWstring()};
}

bool HasWildcard(const std::wstring& name) {
  return name.find_first_of(L"*?") != std::wstring::npos;
}
