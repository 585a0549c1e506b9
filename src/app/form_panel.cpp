#include "app/form_panel.h"

#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include <algorithm>

#include "app/cp932_codec.h"
#include "app/encoding_choice.h"
#include "view/form_template.h"

namespace {

// "*" shows every file, as "*.*" does on other systems; GTK's "*.*" wants a dot.
constexpr const char* kFileWildcard = "Text(*.txt)|*.txt|All Files(*.*)|*";

}  // namespace

wxString WxFromUtf8(const std::string& text) {
  wxString s = wxString::FromUTF8(text.data(), text.size());
  if (s.empty() && !text.empty())
    s = wxString(text.data(), wxConvISO8859_1, text.size());
  return s;
}

wxSize CFormPanel::FormSize() {
  const PxRect r = DluToPx(kFormDlu);
  return wxSize(r.w, r.h);
}

CFormPanel::CFormPanel(wxWindow* parent) : view_(*this) {
  Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
  // The form's own font: every control inherits it.
  SetFont(wxFont(wxFontInfo(8)));
  SetVirtualSize(FromDIP(FormSize()));
  SetScrollRate(FromDIP(8), FromDIP(8));

  for (const FormControl& control : kFormControls)
    CreateControl(control);
  // GTK keeps one button of a group checked. A hidden fifth member holds the check while
  // none of the four has it: before the first refresh, and after SetCheck(id, false).
  none_ = new wxRadioButton(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(0, 0));
  none_->Hide();
  none_->SetValue(true);
  up_->Disable();
  down_->Disable();
  BindControls();
}

wxRect CFormPanel::Place(DluRect dlu) const {
  const PxRect r = DluToPx(dlu);
  return wxRect(FromDIP(wxPoint(r.x, r.y)), FromDIP(wxSize(r.w, r.h)));
}

void CFormPanel::CreateControl(const FormControl& control) {
  const wxRect r = Place(control.rect);
  switch (control.kind) {
    case ControlKind::kEditor:
      editor_ = new wxTextCtrl(this, control.id, wxString(), r.GetPosition(), r.GetSize(),
                               wxTE_MULTILINE | wxTE_DONTWRAP | wxVSCROLL);
      // The form's font, inherited, becomes the control's default style as well, and wx
      // then styles every inserted piece of text anew, which makes GTK search the rest of
      // the buffer: a key at the start of 10 MB would cost tens of milliseconds. The font
      // stays the control's own without it.
      editor_->SetDefaultStyle(wxTextAttr());
      return;
    case ControlKind::kViewer:
      viewer_ = new CViewerCtrl(this, control.id, r.GetPosition(), r.GetSize());
      return;
    case ControlKind::kButton:
      (control.id == IDC_UP ? up_ : down_) =
          new wxButton(this, control.id, control.text, r.GetPosition(), r.GetSize());
      return;
    case ControlKind::kRadio: {
      const int i = control.id - IDC_ROMAJI;
      radios_[i] = new wxRadioButton(this, control.id, control.text, r.GetPosition(), r.GetSize(),
                                     i == 0 ? wxRB_GROUP : 0);
      radios_[i]->DisableFocusFromKeyboard();
      radios_[i]->Bind(wxEVT_RADIOBUTTON, &CFormPanel::OnRadio, this);
      FitText(radios_[i], control);
      return;
    }
    case ControlKind::kLabel:
      FitText(new wxStaticText(this, wxID_ANY, control.text, r.GetPosition(), r.GetSize(),
                               wxST_NO_AUTORESIZE),
              control);
      return;
  }
}

void CFormPanel::FitText(wxWindow* window, const FormControl& control) {
  // Radio buttons and labels keep their place but grow to the size their text needs, up to
  // the next control on their right: GTK's radio buttons need more room than the table's
  // eight units, and its fonts are wider than the classic dialog font.
  const wxRect table = window->GetRect();
  const wxSize best = window->GetBestSize();
  const int right_limit = FromDIP(DluToPxX(RoomToTheRight(control)));
  const int width = std::min(std::max(table.width, best.x), right_limit - table.x - 1);
  const int height = std::max(table.height, best.y);
  window->SetSize(table.x, table.y + (table.height - height) / 2, width, height);
}

void CFormPanel::BindControls() {
  FollowEditorBuffer();
  editor_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Run([this] { view_.RefreshViewer(); }); });
  editor_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    Run([this] { view_.OnSetFocusEditor(); });
    event.Skip();
  });
  editor_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    Run([this] { view_.OnKillFocusEditor(); });
    event.Skip();
  });
  up_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run([this] { view_.OnUp(); }); });
  down_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run([this] { view_.OnDown(); }); });
}

// Every paint of the form runs a refresh, and a refresh that changes the viewer repaints it.
// On GTK a control's redraw reaches its parent as a paint too: a control is drawn inside its
// parent's paint, and GTK repaints a few pixels of the parent around a control that redraws
// itself (focus rings, shadows, the room a radio button's state change takes). Taken as
// paints of the form, such echoes would run a refresh at every caret blink and button
// redraw, and the viewer's repaint would bring the next refresh for ever. Two halves of one
// guard stop that: only a paint that reaches the form's ground well away from every control
// is the form's own (a real exposure of the window always reaches the form's margins), and
// the viewer repaints only when the refresh changed a dot, so an echo that slips through
// ends the loop there.
void CFormPanel::OnDraw(wxDC&) {
  if (!ReachesOwnGround(GetUpdateRegion()))
    return;
  ++paints_;
  Run([this] { view_.OnDraw(); });
}

bool CFormPanel::ReachesOwnGround(const wxRegion& update) const {
  wxRegion own(update);
  for (const wxWindow* child : GetChildren()) {
    if (child->IsShown())
      own.Subtract(child->GetRect().Inflate(FromDIP(8)));
  }
  return !own.IsEmpty();
}

void CFormPanel::ViewerChanged() {
  if (viewer_->TakeSurface())
    viewer_->Refresh(false);
}

void CFormPanel::OnRadio(wxCommandEvent& event) {
  // The group has checked the clicked button and unchecked the others.
  const int id = event.GetId();
  Run([this, id] {
    switch (id) {
      case IDC_ROMAJI:
        view_.OnRomaji();
        break;
      case IDC_JIS:
        view_.OnJis();
        break;
      case IDC_SJIS:
        view_.OnSjis();
        break;
      case IDC_RAWJIS:
        view_.OnRawJis();
        break;
    }
  });
}

wxButton* CFormPanel::Button(int id) const {
  return id == IDC_UP ? up_ : id == IDC_DOWN ? down_ : nullptr;
}

wxRadioButton* CFormPanel::Radio(int id) const {
  return id >= IDC_ROMAJI && id <= IDC_RAWJIS ? radios_[id - IDC_ROMAJI] : nullptr;
}

void CFormPanel::SetEditorText(std::string_view text) {
  LoadEditorText(text, TextEncoding::kShiftJis);
}

void CFormPanel::LoadEditorText(std::string_view text, TextEncoding encoding) {
  const std::wstring chars = EditorFromFileText(text, encoding);
  following_ = false;  // the mirror takes the whole text at once
  editor_->ChangeValue(wxString(chars));
  following_ = true;
  mirror_->Reset(encoding == TextEncoding::kShiftJis ? std::string(text) : Cp932FromEditor(chars),
                 chars);
  encoding_ = encoding;
}

FileText CFormPanel::EditorFileText(TextEncoding encoding) {
  return FileTextFromEditor(editor_->GetValue().ToStdWstring(), encoding);
}

void CFormPanel::SetEditorEncoding(TextEncoding encoding) {
  encoding_ = encoding;
  if (encoding == TextEncoding::kShiftJis)
    ReplaceUnheld();
}

void CFormPanel::InsertedUnheld() {
  // Changing the buffer inside its own insert-text would break GTK's iterators: wait.
  if (replace_pending_)
    return;
  replace_pending_ = true;
  CallAfter([this] {
    replace_pending_ = false;
    if (encoding_ == TextEncoding::kShiftJis)
      ReplaceUnheld();
  });
}

void CFormPanel::ReplaceUnheld() {
  const std::wstring chars = editor_->GetValue().ToStdWstring();
  const long caret = editor_->GetInsertionPoint();
  bool replaced = false;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (Cp932Holds(chars[i]))
      continue;
    size_t end = i;
    while (end < chars.size() && !Cp932Holds(chars[end]))
      ++end;
    // The mirror follows the replacement as any edit: its bytes were '?' already.
    editor_->Replace(long(i), long(end), wxString(end - i, '?'));
    replaced = true;
    i = end;
  }
  if (replaced)
    editor_->SetInsertionPoint(caret);
}

// The GTK text buffer under the multi-line control tells where text goes in and comes out
// before it does, which is what the mirror needs to follow it.
void CFormPanel::FollowEditorBuffer() {
  GtkWidget* view = gtk_bin_get_child(GTK_BIN(editor_->GetHandle()));
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
  mirror_ = std::make_unique<EditorMirror>(text_, [buffer](size_t from, size_t to) {
    GtkTextIter a, b;
    gtk_text_buffer_get_iter_at_offset(buffer, &a, gint(from));
    gtk_text_buffer_get_iter_at_offset(buffer, &b, gint(to));
    gchar* utf8 = gtk_text_buffer_get_text(buffer, &a, &b, TRUE);
    std::wstring chars = wxString::FromUTF8(utf8).ToStdWstring();
    g_free(utf8);
    return chars;
  });
  auto inserted = +[](GtkTextBuffer*, GtkTextIter* at, gchar* text, gint len, gpointer self) {
    auto* form = static_cast<CFormPanel*>(self);
    if (!form->following_)
      return;
    const std::wstring chars = wxString::FromUTF8(text, len).ToStdWstring();
    form->mirror_->Insert(gtk_text_iter_get_offset(at), chars);
    if (form->encoding_ == TextEncoding::kShiftJis &&
        !std::all_of(chars.begin(), chars.end(), Cp932Holds)) {
      form->InsertedUnheld();
    }
  };
  auto deleted = +[](GtkTextBuffer*, GtkTextIter* from, GtkTextIter* to, gpointer self) {
    auto* form = static_cast<CFormPanel*>(self);
    if (form->following_)
      form->mirror_->Erase(gtk_text_iter_get_offset(from), gtk_text_iter_get_offset(to));
  };
  g_signal_connect(buffer, "insert-text", G_CALLBACK(inserted), this);
  g_signal_connect(buffer, "delete-range", G_CALLBACK(deleted), this);
}

void CFormPanel::EnableButton(int id, bool enable) {
  if (wxButton* button = Button(id))
    button->Enable(enable);
}

bool CFormPanel::IsButtonEnabled(int id) const {
  const wxButton* button = Button(id);
  return button && button->IsEnabled();
}

void CFormPanel::SetCheck(int id, bool checked) {
  wxRadioButton* radio = Radio(id);
  if (!radio || radio->GetValue() == checked)
    return;
  if (checked) {
    radio->SetValue(true);
  } else {
    none_->SetValue(true);
  }
}

bool CFormPanel::IsChecked(int id) const {
  const wxRadioButton* radio = Radio(id);
  return radio && radio->GetValue();
}

void CFormPanel::SetCaption(const std::string& caption) {
  wxGetTopLevelParent(this)->SetLabel(WxFromUtf8(caption));
}

bool CFormPanel::AskOpenPath(std::string& path, TextEncoding& encoding) {
  return AskPath(false, path, encoding);
}

bool CFormPanel::AskSavePath(std::string& path, TextEncoding& encoding) {
  return AskPath(true, path, encoding);
}

bool CFormPanel::AskPath(bool save, std::string& path, TextEncoding& encoding) {
  if (hooks_.ask_path)
    return hooks_.ask_path(save, path, encoding);
  wxWindow* owner = wxGetTopLevelParent(this);
  const long style = save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN;
  for (;;) {
    CEncodingChoice choice(encoding);  // outlives the dialog
    wxFileDialog dialog(owner, save ? "Save As" : "Open", wxString(), wxString(), kFileWildcard,
                        style);
    dialog.SetCustomizeHook(choice);
    if (dialog.ShowModal() != wxID_OK)
      return false;
    encoding = choice.Chosen();
    if (dialog.GetPath().empty()) {
      // GTK gave a name that does not convert to text (not UTF-8): it cannot be used.
      ShowError("The name of the chosen file cannot be read; choose another name.");
      continue;
    }
    wxFileName name(dialog.GetPath());
    // The default extension: a name typed without one gets ".txt"; an open dialog keeps a
    // name without extension that exists as typed.
    if (!name.HasExt() && !(!save && name.FileExists())) {
      wxFileName with_ext = name;
      with_ext.SetExt("txt");
      if (save) {
        // The dialog asked about the name as typed, not about this one.
        if (with_ext.FileExists() &&
            wxMessageBox(with_ext.GetFullName() + " already exists.\nDo you want to replace it?",
                         "Save As", wxYES_NO | wxICON_WARNING, owner) != wxYES) {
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

void CFormPanel::ShowError(const std::string& message) {
  if (hooks_.show_error) {
    hooks_.show_error(message);
    return;
  }
  wxMessageBox(WxFromUtf8(message), kAppTitle, wxOK | wxICON_ERROR, wxGetTopLevelParent(this));
}

Answer CFormPanel::AskYesNoCancel(const std::string& question) {
  if (hooks_.ask)
    return hooks_.ask(question);
  switch (wxMessageBox(WxFromUtf8(question), kAppTitle, wxYES_NO | wxCANCEL | wxICON_QUESTION,
                       wxGetTopLevelParent(this))) {
    case wxYES:
      return Answer::kYes;
    case wxNO:
      return Answer::kNo;
    default:
      return Answer::kCancel;
  }
}
