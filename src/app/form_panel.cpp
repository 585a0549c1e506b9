#include "app/form_panel.h"

#include <gtk/gtk.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "app/cp932_codec.h"
#include "app/dialog_font.h"
#include "app/encoding_choice.h"
#include "view/form_template.h"

namespace {

// "*" shows every file, as "*.*" does on other systems; GTK's "*.*" wants a dot.
constexpr const char* kFileWildcard = "Text(*.txt)|*.txt|All Files(*.*)|*";

// The pixels a paint of the window draws: GTK's clip rectangles, or wx's bounding box where
// the clip is no list of whole rectangles.
wxRegion PaintedRegion(const wxWindow& window) {
  cairo_t* context = window.GTKPaintContext();
  cairo_rectangle_list_t* list = context ? cairo_copy_clip_rectangle_list(context) : nullptr;
  if (!list || list->status != CAIRO_STATUS_SUCCESS) {
    if (list)
      cairo_rectangle_list_destroy(list);
    return window.GetUpdateRegion();
  }
  wxRegion region;
  for (int i = 0; i < list->num_rectangles; ++i) {
    const cairo_rectangle_t& r = list->rectangles[i];
    const int left = int(std::floor(r.x)), top = int(std::floor(r.y));
    region.Union(wxRect(left, top, int(std::ceil(r.x + r.width)) - left,
                        int(std::ceil(r.y + r.height)) - top));
  }
  cairo_rectangle_list_destroy(list);
  return region;
}

// Where a child draws in its parent: its clip, which GTK repaints when the child redraws.
wxRect DrawnArea(const wxWindow& child) {
  GtkAllocation clip{};
  if (child.m_widget)
    gtk_widget_get_clip(child.m_widget, &clip);
  return wxRect(clip.x, clip.y, clip.width, clip.height).Union(child.GetRect());
}

}  // namespace

std::string FailureMessage(const std::exception& e) {
  if (dynamic_cast<const std::bad_alloc*>(&e))
    return "There is not enough memory for this text.";
  return e.what();
}

wxString WxFromUtf8(const std::string& text) {
  wxString s = wxString::FromUTF8(text.data(), text.size());
  if (s.empty() && !text.empty())
    s = wxString(text.data(), wxConvISO8859_1, text.size());
  return s;
}

wxSize CFormPanel::FormSize() const {
  return DluToRect(kFormDlu, base_).GetSize();
}

CFormPanel::CFormPanel(wxWindow* parent) : view_(*this) {
  Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
  // The form's own font: every control inherits it, and its base units lay the form out.
  SetFont(DialogFont());
  base_ = MeasureBaseUnits(*this);

  SetClientSize(FormSize());
  for (const FormControl& control : kFormControls)
    CreateControl(control);
  FitTexts();
  // GTK keeps one button of a group checked. A hidden fifth member holds the check while
  // none of the four has it: before the first refresh, and after SetCheck(id, false).
  none_ = new wxRadioButton(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(0, 0));
  none_->Hide();
  none_->SetValue(true);
  up_->Disable();
  down_->Disable();
  BindControls();
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(this);
    OnDraw(dc);
  });
}

void CFormPanel::CreateControl(const FormControl& control) {
  const wxRect r = DluToRect(control.rect, base_);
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
      return;
    }
    case ControlKind::kLabel:
      new wxStaticText(this, wxID_ANY, control.text, r.GetPosition(), r.GetSize(),
                       wxST_NO_AUTORESIZE);
      return;
  }
}

void CFormPanel::FitTexts() {
  // Lower controls first: a control above then makes room for the one below it.
  std::vector<std::pair<wxWindow*, const FormControl*>> texts;
  for (const FormControl& control : kFormControls) {
    if (control.kind == ControlKind::kRadio || control.kind == ControlKind::kLabel)
      texts.emplace_back(FindTextControl(control), &control);
  }
  std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
    return a.second->rect.y > b.second->rect.y;
  });
  for (const auto& [window, control] : texts)
    FitText(window, *control);
}

wxWindow* CFormPanel::FindTextControl(const FormControl& control) const {
  if (control.kind == ControlKind::kRadio)
    return Radio(control.id);
  for (wxWindow* child : GetChildren()) {
    if (dynamic_cast<wxStaticText*>(child) && child->GetLabel() == control.text)
      return child;
  }
  return nullptr;
}

void CFormPanel::FitText(wxWindow* window, const FormControl& control) {
  // Radio buttons and labels keep their place but grow to the size their text needs: GTK's
  // radio buttons need more room than the table's eight units. Across, they may grow up to
  // the next control on their right; down and up, up to the controls below and above.
  const wxRect table = window->GetRect();
  const wxSize best = window->GetBestSize();
  const int right_limit = DluToPxX(RoomToTheRight(control), base_);
  const int width = std::min(std::max(table.width, best.x), right_limit - table.x - 1);
  int top_limit = 0, bottom_limit = GetClientSize().y;
  for (const wxWindow* other : GetChildren()) {
    const wxRect r = other->GetRect();
    if (other == window || !other->IsShown() || r.GetRight() < table.x || r.x > table.GetRight())
      continue;
    if (r.y > table.GetBottom())
      bottom_limit = std::min(bottom_limit, r.y);
    else if (r.GetBottom() < table.y)
      top_limit = std::max(top_limit, r.GetBottom() + 1);
  }
  const int height = std::min(std::max(table.height, best.y), bottom_limit - top_limit);
  const int centred = table.y + (table.height - height) / 2;
  window->SetSize(table.x, std::clamp(centred, top_limit, bottom_limit - height), width, height);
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
  viewer_->Bind(wxEVT_MOUSEWHEEL, &CFormPanel::OnViewerWheel, this);
  // Files dropped on the editor or the form open; text dropped on the editor is inserted.
  auto open_first = [this](const std::vector<std::string>& paths) {
    Run([this, &paths] { view_.OnDropFile(paths.front()); });
  };
  editor_->SetDropTarget(new CFileDropTarget(open_first, editor_));
  SetDropTarget(new CFileDropTarget(open_first, nullptr));
  up_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run([this] { view_.OnUp(); }); });
  down_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run([this] { view_.OnDown(); }); });
}

// Every paint of the form runs a refresh, and a refresh that changes the viewer repaints it.
// On GTK a control's redraw reaches its parent as a paint too: the controls are drawn inside
// the form's paint, so a caret blink, a button's hover, a radio button's check animation or
// the viewer's repaint each paint the form over that control's area. Taken as paints of the
// form, they would run a refresh that checks the radio buttons again, and the viewer's
// repaint would bring the next refresh for ever. A paint is the form's own when GTK asks
// for some of the form's ground, outside the area every control draws (its clip: its
// rectangle and the shadow or focus ring around it): an exposure of the window or the form
// always covers ground, a control's redraw never does. wx reports a paint's region only as
// one bounding box, which joins two controls' redraws across the ground between them, so the
// region is read from GTK's own clip rectangles.
void CFormPanel::OnDraw(wxDC&) {
  if (!IsOwnPaint())
    return;
  ++paints_;
  Run([this] { view_.OnDraw(); });
}

bool CFormPanel::IsOwnPaint() const {
  wxRegion ground = PaintedRegion(*this);
  for (const wxWindow* child : GetChildren()) {
    if (child->IsShown())
      ground.Subtract(DrawnArea(*child));
  }
  return !ground.IsEmpty();
}

void CFormPanel::OnViewerWheel(wxMouseEvent& event) {
  if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || event.GetWheelDelta() <= 0)
    return;
  // A step pages as three clicks of DOWN (wheel turned towards the user) or UP would;
  // the parts of a step that smooth scrolling sends add up to whole steps.
  wheel_rotation_ += event.GetWheelRotation();
  const int steps = wheel_rotation_ / event.GetWheelDelta();
  wheel_rotation_ -= steps * event.GetWheelDelta();
  Run([this, steps] {
    for (int i = 0; i < 3 * std::abs(steps); ++i) {
      if (steps < 0)
        view_.OnDown();
      else
        view_.OnUp();
    }
  });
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
  if (encoding == TextEncoding::kShiftJis)
    mirror_->Reset(text, chars);  // the bytes are the text's own
  else
    mirror_->Reset(Cp932FromEditor(chars), chars);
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

void CFormPanel::FocusEditor() {
  editor_->SetFocus();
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
  // The dialogs start in the current file's folder; Save As proposes its name.
  const wxFileName current(wxString(path.c_str(), *wxConvFileName));
  const wxString folder = path.empty() ? wxString() : current.GetPath();
  const wxString name = !save ? wxString() : path.empty() ? "*.txt" : current.GetFullName();
  for (;;) {
    CEncodingChoice choice(encoding);  // outlives the dialog
    wxFileDialog dialog(owner, save ? "Save As" : "Open", folder, name, kFileWildcard, style);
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
