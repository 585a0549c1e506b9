// What the form and the editor take from a drag: files, which open, and for the editor
// also text, which goes in where it is dropped. Without it GTK's editor takes a dropped
// file as the text of its file:/// address.
#pragma once

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

class FileDropTarget : public wxDropTarget {
 public:
  // The dropped files' paths as the system's bytes, in their order.
  using OpenFiles = std::function<void(const std::vector<std::string>& paths)>;

  // editor: the control that takes dropped text at the drop point; null for files only.
  FileDropTarget(OpenFiles open, wxTextCtrl* editor);

  wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;
  // A drop of files at (x, y): hands them on, false when there are none.
  bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& names);

 private:
  void InsertText(wxCoord x, wxCoord y, const wxString& text);

  OpenFiles open_;
  wxTextCtrl* editor_;
  wxFileDataObject* files_;
  wxTextDataObject* text_ = nullptr;
};
