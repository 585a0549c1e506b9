#include "app/main_frame.h"

#include <wx/menu.h>

#include <algorithm>

#include "app/app_icon.h"
#include "app/form_panel.h"

CMainFrame::CMainFrame()
    : wxFrame(nullptr, wxID_ANY, kCaptionPrefix, wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE & ~wxMAXIMIZE_BOX) {
  SetIcons(MakeAppIcons());

  auto* file = new wxMenu;
  file->Append(ID_FILE_NEW, "&New\tCtrl+N");
  file->Append(ID_FILE_OPEN, "&Open...\tCtrl+O");
  file->Append(ID_FILE_SAVE, "&Save\tCtrl+S");
  file->Append(ID_FILE_SAVE_AS, "Save &As...");
  file->AppendSeparator();
  file->Append(ID_APP_EXIT, "E&xit");
  auto* edit = new wxMenu;
  edit->Append(ID_EDIT_CUT, "Cu&t\tCtrl+X");
  edit->Append(ID_EDIT_COPY, "&Copy\tCtrl+C");
  edit->Append(ID_EDIT_PASTE, "&Paste\tCtrl+V");
  auto* help = new wxMenu;
  help->Append(ID_APP_ABOUT, "&About Tobiuo X...");
  auto* bar = new wxMenuBar;
  bar->Append(file, "&File");
  bar->Append(edit, "&Edit");
  bar->Append(help, "&Help");
  SetMenuBar(bar);

  form_ = new CFormPanel(this);

  // The view's commands. About goes on to the application; Undo and the pane commands
  // have no handler anywhere, so their keys do nothing.
  auto bind_view = [this](int id, void (CTobiuoxView::*handler)()) {
    Bind(
        wxEVT_MENU,
        [this, handler](wxCommandEvent&) { form_->Run([&] { (form_->View().*handler)(); }); }, id);
  };
  bind_view(ID_FILE_NEW, &CTobiuoxView::OnFileNew);
  bind_view(ID_FILE_OPEN, &CTobiuoxView::OnFileOpen);
  bind_view(ID_FILE_SAVE, &CTobiuoxView::OnFileSave);
  bind_view(ID_FILE_SAVE_AS, &CTobiuoxView::OnFileSaveAs);
  bind_view(ID_EDIT_CUT, &CTobiuoxView::OnEditCut);
  bind_view(ID_EDIT_COPY, &CTobiuoxView::OnEditCopy);
  bind_view(ID_EDIT_PASTE, &CTobiuoxView::OnEditPaste);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, ID_APP_EXIT);
  Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  Bind(wxEVT_SIZE, &CMainFrame::OnSize, this);
  FitToForm();
}

wxSize CMainFrame::LargestSize(wxSize form, wxSize extras) {
  return wxSize(std::max(kMaxWidth, form.x + extras.x), std::max(kMaxHeight, form.y + extras.y));
}

void CMainFrame::FitToForm() {
  extras_ = Extras();
  SetMaxSize(LargestSize(form_->FormSize(), extras_));
  SetClientSize(form_->FormSize());
}

void CMainFrame::OnSize(wxSizeEvent& event) {
  event.Skip();
  if (Extras() != extras_)
    FitToForm();
}

void CMainFrame::SendCommand(int id) {
  wxCommandEvent command(wxEVT_MENU, id);
  command.SetEventObject(this);
  ProcessWindowEvent(command);
}

void CMainFrame::OnCharHook(wxKeyEvent& event) {
  const int id = AcceleratorCommand(event.GetKeyCode(), event.GetModifiers());
  if (id == 0) {
    event.Skip();
    return;
  }
  // Not skipped: a key of the table never reaches the focused control.
  SendCommand(id);
}

void CMainFrame::OnClose(wxCloseEvent& event) {
  if (event.CanVeto()) {
    bool may_close = false;
    form_->Run([&] { may_close = form_->View().CanClose(); });
    if (!may_close) {
      event.Veto();
      return;
    }
  }
  Destroy();
}
