#include "app/file_dialogs.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>

#include "app/encoding_choice.h"
#include "app/file_dialog_start.h"

namespace {

// "*" shows every file, as "*.*" does on other systems; GTK's "*.*" wants a dot.
constexpr const char* kFileWildcard = wxTRANSLATE("Text(*.txt)|*.txt|All Files(*.*)|*");

}  // namespace

bool AskFilePath(wxWindow* owner, bool save, std::string& path,
                 std::optional<TextEncoding>& encoding,
                 const std::function<void(const std::string& message)>& show_error) {
  const long style = save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN;
  // The dialogs start in the current file's folder; Save As proposes its name.
  const FileDialogStart start = FileDialogStartAt(path, save);
  const wxString folder(start.folder), name(start.name);
  for (;;) {
    EncodingChoice choice(encoding, !save);  // outlives the dialog
    wxFileDialog dialog(owner, save ? _("Save As") : _("Open"), folder, name,
                        wxGetTranslation(kFileWildcard), style);
    dialog.SetCustomizeHook(choice);
    if (dialog.ShowModal() != wxID_OK)
      return false;
    encoding = choice.Chosen();
    if (dialog.GetPath().empty()) {
      // GTK gave a name that does not convert to text (not UTF-8): it cannot be used.
      show_error(
          _("The name of the chosen file cannot be read; choose another name.").utf8_string());
      continue;
    }
    wxFileName name(dialog.GetPath());
    if (save && HasWildcard(name.GetFullName().ToStdWstring())) {
      // A filter pattern left in the name field: no user means a file called "*.txt".
      show_error(wxString::Format(_("%s is not a file name: a name with * or ? would be taken "
                                    "for a pattern. Type the name to save the text as."),
                                  name.GetFullName())
                     .utf8_string());
      continue;
    }
    // The default extension: a name typed without one gets ".txt"; an open dialog keeps a
    // name without extension that exists as typed.
    if (!name.HasExt() && !(!save && name.FileExists())) {
      wxFileName with_ext = name;
      with_ext.SetExt("txt");
      if (save) {
        // The dialog asked about the name as typed, not about this one.
        if (with_ext.FileExists() &&
            wxMessageBox(wxString::Format(_("%s already exists.\nDo you want to replace it?"),
                                          with_ext.GetFullName()),
                         _("Save As"), wxYES_NO | wxICON_WARNING, owner) != wxYES) {
          continue;
        }
        name = with_ext;
      } else if (with_ext.FileExists()) {
        name = with_ext;
      }
    }
    path = name.GetFullPath().utf8_string();
    return true;
  }
}
