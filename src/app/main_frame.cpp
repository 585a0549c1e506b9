/*
 * Builds the main window: a menu bar whose commands reach the view through the form panel, a frame
 * sized to the form, and key and close handling. Menu items, keys caught by the char hook and
 * SendCommand all arrive as wxEVT_MENU events carrying a command's id, so one set of bindings
 * serves all three. View commands and the close check run inside the form's Run. The frame's
 * client size follows the form's size, and its maximum size follows the form plus the extras; both
 * are recomputed whenever those extras change on a resize.
 */
#include "app/main_frame.h"

#include <wx/menu.h>
#include <wx/translation.h>

#include <algorithm>

#include "app/app_icon.h"
#include "app/form_panel.h"

MainFrame::MainFrame()
    : wxFrame(nullptr, wxID_ANY, kCaptionPrefix, wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE & ~wxMAXIMIZE_BOX) {
  SetIcons(MakeAppIcons());

  auto* file = new wxMenu;
  file->Append(WxId(Command::kFileNew), _("&New\tCtrl+N"));
  file->Append(WxId(Command::kFileOpen), _("&Open...\tCtrl+O"));
  file->Append(WxId(Command::kFileSave), _("&Save\tCtrl+S"));
  file->Append(WxId(Command::kFileSaveAs), _("Save &As..."));
  file->AppendSeparator();
  file->Append(WxId(Command::kAppExit), _("E&xit"));
  auto* edit = new wxMenu;
  edit->Append(WxId(Command::kEditCut), _("Cu&t\tCtrl+X"));
  edit->Append(WxId(Command::kEditCopy), _("&Copy\tCtrl+C"));
  edit->Append(WxId(Command::kEditPaste), _("&Paste\tCtrl+V"));
  // The readings checked as their radio buttons are, and the viewer's paging: a way to
  // every reading and line without the mouse.
  auto* reading = new wxMenu;
  // Consecutive radio items form one group, so checking one unchecks the others; the update-UI
  // handlers below set which item is checked.
  reading->AppendRadioItem(WxId(Command::kReadingRomaji), _("&Roma-ji\tCtrl+1"));
  reading->AppendRadioItem(WxId(Command::kReadingJis), _("&JIS\tCtrl+2"));
  reading->AppendRadioItem(WxId(Command::kReadingSjis), _("&S-JIS\tCtrl+3"));
  reading->AppendRadioItem(WxId(Command::kReadingRawJis), _("J&IS??\tCtrl+4"));
  reading->AppendSeparator();
  reading->Append(WxId(Command::kViewLineUp), _("Line &Up\tAlt+Up"));
  reading->Append(WxId(Command::kViewLineDown), _("Line &Down\tAlt+Down"));
  reading->Append(WxId(Command::kViewPageUp), _("Page U&p\tAlt+PgUp"));
  reading->Append(WxId(Command::kViewPageDown), _("Page Dow&n\tAlt+PgDn"));
  auto* help = new wxMenu;
  help->Append(WxId(Command::kAppAbout), _("&About Tobiuo X..."));
  auto* bar = new wxMenuBar;
  bar->Append(file, _("&File"));
  bar->Append(edit, _("&Edit"));
  bar->Append(reading, _("&Reading"));
  bar->Append(help, _("&Help"));
  SetMenuBar(bar);

  // Created before FitToForm, which reads its size; the handlers below dereference form_ only when
  // they run.
  form_ = new FormPanel(this);

  // The view's commands. About goes on to the application; Undo and the pane commands
  // have no handler anywhere, so their keys do nothing.
  auto bind_view = [this](Command command, void (TobiuoxView::*handler)()) {
    Bind(
        wxEVT_MENU,
        [this, handler](wxCommandEvent&) { form_->Run([&] { (form_->View().*handler)(); }); },
        WxId(command));
  };
  bind_view(Command::kFileNew, &TobiuoxView::OnFileNew);
  bind_view(Command::kFileOpen, &TobiuoxView::OnFileOpen);
  bind_view(Command::kFileSave, &TobiuoxView::OnFileSave);
  bind_view(Command::kFileSaveAs, &TobiuoxView::OnFileSaveAs);
  bind_view(Command::kEditCut, &TobiuoxView::OnEditCut);
  bind_view(Command::kEditCopy, &TobiuoxView::OnEditCopy);
  bind_view(Command::kEditPaste, &TobiuoxView::OnEditPaste);
  bind_view(Command::kViewLineUp, &TobiuoxView::OnUp);
  bind_view(Command::kViewLineDown, &TobiuoxView::OnDown);
  bind_view(Command::kViewPageUp, &TobiuoxView::OnPageUp);
  bind_view(Command::kViewPageDown, &TobiuoxView::OnPageDown);
  // Each reading gets a menu handler and an update-UI handler, and the check mark mirrors the
  // form's radio button for that reading, so the menu and the form never disagree.
  for (Reading r : kReadings) {
    const Command command = ReadingCommand(r);
    Bind(
        wxEVT_MENU, [this, r](wxCommandEvent&) { form_->PickReading(r); }, WxId(command));
    Bind(
        wxEVT_UPDATE_UI,
        [this, r](wxUpdateUIEvent& event) { event.Check(form_->IsChecked(RadioOfReading(r))); },
        WxId(command));
  }
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, WxId(Command::kAppExit));
  // The char hook sees keys before the focused control does.
  Bind(wxEVT_CHAR_HOOK, &MainFrame::OnCharHook, this);
  Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
  Bind(wxEVT_SIZE, &MainFrame::OnSize, this);
  FitToForm();
}

wxSize MainFrame::LargestSize(wxSize form, wxSize extras) {
  // The limit never drops below kMaxWidth by kMaxHeight; it grows only when the form plus extras
  // is larger, one axis at a time.
  return wxSize(std::max(kMaxWidth, form.x + extras.x), std::max(kMaxHeight, form.y + extras.y));
}

void MainFrame::FitToForm() {
  // Remembered so that OnSize can tell when the extras change.
  extras_ = Extras();
  SetMaxSize(LargestSize(form_->FormSize(), extras_));
  SetClientSize(form_->FormSize());
}

void MainFrame::OnSize(wxSizeEvent& event) {
  // Skipping lets wx's own size handling go on.
  event.Skip();
  // SetClientSize in FitToForm raises another size event, but by then the extras match extras_, so
  // the refit does not repeat.
  if (Extras() != extras_)
    FitToForm();
}

void MainFrame::SendCommand(Command command) {
  // Uses the same id as the menu item, so the handlers bound in the constructor run just as they
  // would from the menu.
  wxCommandEvent event(wxEVT_MENU, WxId(command));
  event.SetEventObject(this);
  ProcessWindowEvent(event);
}

void MainFrame::OnCharHook(wxKeyEvent& event) {
  const std::optional<Command> command =
      AcceleratorCommand(event.GetKeyCode(), event.GetModifiers());
  if (!command) {
    event.Skip();
    return;
  }
  // Not skipped: a key of the table never reaches the focused control.
  SendCommand(*command);
}

void MainFrame::OnClose(wxCloseEvent& event) {
  // When the close cannot be vetoed, the view is not asked and the window is destroyed.
  if (event.CanVeto()) {
    // Stays false unless the view's answer sets it, so the close is refused by default.
    bool may_close = false;
    form_->Run([&] { may_close = form_->View().CanClose(); });
    if (!may_close) {
      event.Veto();
      return;
    }
  }
  // The event is not skipped, so the window has to be destroyed here.
  Destroy();
}
