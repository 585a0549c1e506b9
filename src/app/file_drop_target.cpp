/*
 * Accepts dropped files or, when given an editor, dropped text. File names go to the open
 * callback; text is written into the editor at the drop point.
 */
#include "app/file_drop_target.h"

FileDropTarget::FileDropTarget(OpenFiles open, wxTextCtrl* editor)
    : open_(std::move(open)), editor_(editor), files_(new wxFileDataObject) {
  auto* data = new wxDataObjectComposite;
  // True makes file names the preferred format.
  data->Add(files_, true);
  if (editor_) {
    text_ = new wxTextDataObject;
    data->Add(text_);
  }
  SetDataObject(data);
  SetDefaultAction(wxDragCopy);
}

wxDragResult FileDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def) {
  if (!GetData())
    return wxDragNone;
  const auto* data = static_cast<wxDataObjectComposite*>(GetDataObject());
  // The composite records which of its formats arrived.
  if (data->GetReceivedFormat() == wxDataFormat(wxDF_FILENAME))
    return OnDropFiles(x, y, files_->GetFilenames()) ? def : wxDragNone;
  if (!text_)
    return wxDragNone;
  InsertText(x, y, text_->GetText());
  return def;
}

bool FileDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) {
  // An empty list refuses the drop.
  if (names.empty())
    return false;
  std::vector<std::string> paths;
  for (const wxString& name : names)
    paths.emplace_back(name.fn_str().data());
  open_(paths);
  return true;
}

void FileDropTarget::InsertText(wxCoord x, wxCoord y, const wxString& text) {
  long position = 0;
  // A point over no text puts the insertion at the end.
  if (editor_->HitTest(wxPoint(x, y), &position) == wxTE_HT_UNKNOWN)
    position = editor_->GetLastPosition();
  editor_->SetInsertionPoint(position);
  editor_->WriteText(text);  // one change, reported as a paste is
}
