#include "app/form_panel.h"

#include <gtk/gtk.h>
#include <wx/dcclient.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "app/dialog_font.h"
#include "app/file_dialogs.h"
#include "app/paint_filter.h"
#include "codec/cp932_codec.h"
#include "codec/utf8_codec.h"
#include "view/form_template.h"

std::string FailureMessage(const std::exception& e) {
  if (dynamic_cast<const std::bad_alloc*>(&e))
    return _("There is not enough memory for this text.").utf8_string();
  return e.what();
}

wxString WxFromUtf8(const std::string& text) {
  wxString s = wxString::FromUTF8(text.data(), text.size());
  if (s.empty() && !text.empty())
    s = wxString(text.data(), wxConvISO8859_1, text.size());
  return s;
}

namespace {

// The characters of valid UTF-8 text, as GTK's buffer gives it.
std::wstring WideFromUtf8(std::string_view utf8) {
  std::wstring chars;
  chars.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = 0;
    const size_t len = DecodeUtf8(utf8.substr(i), c);
    chars += len == 0 ? L'?' : static_cast<wchar_t>(c);
    i += len == 0 ? 1 : len;
  }
  return chars;
}

}  // namespace

wxSize FormPanel::FormSize() const {
  return DluToRect(kFormDlu, base_).GetSize();
}

FormPanel::FormPanel(wxWindow* parent) : view_(*this) {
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

void FormPanel::CreateControl(const FormControl& control) {
  const wxRect r = DluToRect(control.rect, base_);
  switch (control.kind) {
    case ControlKind::kEditor:
      editor_ = new wxTextCtrl(this, ControlNumber(control.id), wxString(), r.GetPosition(),
                               r.GetSize(), wxTE_MULTILINE | wxTE_DONTWRAP | wxVSCROLL);
      // The form's font, inherited, becomes the control's default style as well, and wx
      // then styles every inserted piece of text anew, which makes GTK search the rest of
      // the buffer: a key at the start of 10 MB would cost tens of milliseconds. The font
      // stays the control's own without it.
      editor_->SetDefaultStyle(wxTextAttr());
      return;
    case ControlKind::kViewer:
      viewer_ = new ViewerCtrl(this, ControlNumber(control.id), r.GetPosition(), r.GetSize());
      return;
    case ControlKind::kButton:
      (control.id == ControlId::kUp ? up_ : down_) =
          new wxButton(this, ControlNumber(control.id), wxGetTranslation(control.text),
                       r.GetPosition(), r.GetSize());
      return;
    case ControlKind::kRadio: {
      const size_t i = ReadingIndex(*ReadingOfRadio(control.id));
      radios_[i] =
          new wxRadioButton(this, ControlNumber(control.id), wxGetTranslation(control.text),
                            r.GetPosition(), r.GetSize(), i == 0 ? wxRB_GROUP : 0);
      radios_[i]->DisableFocusFromKeyboard();
      radios_[i]->Bind(wxEVT_RADIOBUTTON, &FormPanel::OnRadio, this);
      return;
    }
    case ControlKind::kLabel:
      new wxStaticText(this, wxID_ANY, wxGetTranslation(control.text), r.GetPosition(), r.GetSize(),
                       wxST_NO_AUTORESIZE);
      return;
  }
}

void FormPanel::FitTexts() {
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

wxWindow* FormPanel::FindTextControl(const FormControl& control) const {
  if (control.kind == ControlKind::kRadio)
    return Radio(control.id);
  for (wxWindow* child : GetChildren()) {
    if (dynamic_cast<wxStaticText*>(child) && child->GetLabel() == wxGetTranslation(control.text))
      return child;
  }
  return nullptr;
}

void FormPanel::FitText(wxWindow* window, const FormControl& control) {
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

void FormPanel::BindControls() {
  follower_ = std::make_unique<EditorFollower>(*editor_, text_, [this](std::wstring_view chars) {
    if (encoding_ == TextEncoding::kShiftJis &&
        !std::all_of(chars.begin(), chars.end(), Cp932Holds)) {
      InsertedUnheld();
    }
  });
  editor_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (!loading_)
      Run([this] { view_.RefreshViewer(); });
  });
  editor_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    Run([this] { view_.OnSetFocusEditor(); });
    event.Skip();
  });
  editor_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    Run([this] { view_.OnKillFocusEditor(); });
    event.Skip();
  });
  viewer_->Bind(wxEVT_MOUSEWHEEL, &FormPanel::OnViewerWheel, this);
  // Files dropped on the editor or the form open; text dropped on the editor is inserted.
  auto open_first = [this](const std::vector<std::string>& paths) {
    Run([this, &paths] { view_.OnDropFile(paths.front()); });
  };
  editor_->SetDropTarget(new FileDropTarget(open_first, editor_));
  SetDropTarget(new FileDropTarget(open_first, nullptr));
  up_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run([this] { view_.OnUp(); }); });
  down_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run([this] { view_.OnDown(); }); });
}

// Every paint of the form runs a refresh, and a refresh that changes the viewer repaints it.
// On GTK a control's redraw reaches the form as a paint too (a caret blink, a button's hover,
// a radio button's check animation, the viewer's repaint). Taken as paints of the form, they
// would run a refresh that checks the radio buttons again, and the viewer's repaint would
// bring the next refresh for ever: only the form's own paints count (see IsOwnPaint).
void FormPanel::OnDraw(wxDC&) {
  if (!IsOwnPaint(*this))
    return;
  ++paints_;
  Run([this] { view_.OnDraw(); });
}

void FormPanel::OnViewerWheel(wxMouseEvent& event) {
  if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || event.GetWheelDelta() <= 0)
    return;
  // A step pages as three clicks of DOWN (wheel turned towards the user) or UP would;
  // the parts of a step that smooth scrolling sends add up to whole steps.
  wheel_rotation_ += event.GetWheelRotation();
  const int steps = wheel_rotation_ / event.GetWheelDelta();
  wheel_rotation_ -= steps * event.GetWheelDelta();
  Run([this, steps, page = event.ShiftDown()] {
    if (page) {  // with Shift, a step is a page
      for (int i = 0; i < std::abs(steps); ++i) {
        if (steps < 0)
          view_.OnPageDown();
        else
          view_.OnPageUp();
      }
      return;
    }
    for (int i = 0; i < 3 * std::abs(steps); ++i) {
      if (steps < 0)
        view_.OnDown();
      else
        view_.OnUp();
    }
  });
}

void FormPanel::ViewerChanged() {
  if (viewer_->TakeSurface())
    viewer_->Refresh(false);
}

void FormPanel::OnRadio(wxCommandEvent& event) {
  // The group has checked the clicked button and unchecked the others.
  const std::optional<Reading> reading = ReadingOfRadio(static_cast<ControlId>(event.GetId()));
  if (reading)
    Run([this, reading] { view_.OnRadio(*reading); });
}

void FormPanel::PickReading(Reading reading) {
  radios_[ReadingIndex(reading)]->SetValue(true);  // SetValue raises no event
  Run([this, reading] { view_.OnRadio(reading); });
}

wxButton* FormPanel::Button(ControlId id) const {
  return id == ControlId::kUp ? up_ : id == ControlId::kDown ? down_ : nullptr;
}

wxRadioButton* FormPanel::Radio(ControlId id) const {
  const std::optional<Reading> reading = ReadingOfRadio(id);
  return reading ? radios_[ReadingIndex(*reading)] : nullptr;
}

void FormPanel::SetEditorText(std::string_view text) {
  LoadEditorText(text, TextEncoding::kShiftJis);
}

void FormPanel::LoadEditorText(std::string_view text, TextEncoding encoding) {
  // The text goes to GTK's buffer a piece at a time, as UTF-8, the buffer's own form: the
  // whole text is never held as wide characters, by us or by wx.
  EditorMirror& mirror = follower_->Mirror();
  GtkTextBuffer* buffer = follower_->Buffer();
  follower_->Follow(false);  // the mirror takes the whole text at once
  loading_ = true;           // and the pieces raise no change notification
  editor_->ChangeValue(wxString());
  mirror.StartLoad();
  std::string bytes;  // the Shift-JIS bytes of a UTF-8 text
  std::string utf8;
  for (size_t at = 0; at < text.size();) {
    const size_t n = EditorPieceSize(text.substr(at), kLoadPiece);
    const std::wstring chars = EditorFromFileText(text.substr(at, n), encoding);
    utf8.clear();
    for (const wchar_t c : chars)
      AppendUtf8(static_cast<char32_t>(c), utf8);
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    gtk_text_buffer_insert(buffer, &end, utf8.data(), gint(utf8.size()));
    mirror.Loaded(chars);
    if (encoding != TextEncoding::kShiftJis)
      bytes += Cp932FromEditor(chars);
    at += n;
  }
  GtkTextIter start;
  gtk_text_buffer_get_start_iter(buffer, &start);
  gtk_text_buffer_place_cursor(buffer, &start);
  loading_ = false;
  follower_->Follow(true);
  // A Shift-JIS text's bytes are its own.
  mirror.EndLoad(encoding == TextEncoding::kShiftJis ? text : std::string_view(bytes));
  encoding_ = encoding;
}

FileText FormPanel::EditorFileText(TextEncoding encoding) {
  // Read from GTK's buffer a piece at a time, for the same reason.
  GtkTextBuffer* buffer = follower_->Buffer();
  FileTextBuilder builder(encoding);
  const gint size = gtk_text_buffer_get_char_count(buffer);
  for (gint from = 0; from < size; from += kReadPiece) {
    GtkTextIter a, b;
    gtk_text_buffer_get_iter_at_offset(buffer, &a, from);
    gtk_text_buffer_get_iter_at_offset(buffer, &b, std::min(size, from + kReadPiece));
    gchar* utf8 = gtk_text_buffer_get_text(buffer, &a, &b, TRUE);
    builder.Add(WideFromUtf8(utf8));
    g_free(utf8);
  }
  return builder.Take();
}

void FormPanel::SetEditorEncoding(TextEncoding encoding) {
  encoding_ = encoding;
  if (encoding == TextEncoding::kShiftJis)
    ReplaceUnheld();
}

void FormPanel::InsertedUnheld() {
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

void FormPanel::ReplaceUnheld() {
  // Read a piece at a time, as EditorFileText reads: each stretch becomes as many '?', so the
  // offsets of what follows stay.
  GtkTextBuffer* buffer = follower_->Buffer();
  const long caret = editor_->GetInsertionPoint();
  const gint size = gtk_text_buffer_get_char_count(buffer);
  bool replaced = false;
  for (gint from = 0; from < size; from += kReadPiece) {
    GtkTextIter a, b;
    gtk_text_buffer_get_iter_at_offset(buffer, &a, from);
    gtk_text_buffer_get_iter_at_offset(buffer, &b, std::min(size, from + kReadPiece));
    gchar* utf8 = gtk_text_buffer_get_text(buffer, &a, &b, TRUE);
    const std::wstring chars = WideFromUtf8(utf8);
    g_free(utf8);
    for (size_t i = 0; i < chars.size(); ++i) {
      if (Cp932Holds(chars[i]))
        continue;
      size_t end = i;
      while (end < chars.size() && !Cp932Holds(chars[end]))
        ++end;
      // The mirror follows the replacement as any edit: its bytes were '?' already.
      editor_->Replace(from + long(i), from + long(end), wxString(end - i, '?'));
      replaced = true;
      i = end;
    }
  }
  if (replaced)
    editor_->SetInsertionPoint(caret);
}

void FormPanel::EnableButton(ControlId id, bool enable) {
  if (wxButton* button = Button(id))
    button->Enable(enable);
}

bool FormPanel::IsButtonEnabled(ControlId id) const {
  const wxButton* button = Button(id);
  return button && button->IsEnabled();
}

void FormPanel::SetCheck(ControlId id, bool checked) {
  wxRadioButton* radio = Radio(id);
  if (!radio || radio->GetValue() == checked)
    return;
  if (checked) {
    radio->SetValue(true);
  } else {
    none_->SetValue(true);
  }
}

bool FormPanel::IsChecked(ControlId id) const {
  const wxRadioButton* radio = Radio(id);
  return radio && radio->GetValue();
}

void FormPanel::SetCaption(const std::string& caption) {
  wxGetTopLevelParent(this)->SetLabel(WxFromUtf8(caption));
}

void FormPanel::FocusEditor() {
  editor_->SetFocus();
}

bool FormPanel::AskOpenPath(std::string& path, std::optional<TextEncoding>& encoding) {
  return AskPath(false, path, encoding);
}

bool FormPanel::AskSavePath(std::string& path, TextEncoding& encoding) {
  std::optional<TextEncoding> chosen = encoding;
  if (!AskPath(true, path, chosen))
    return false;
  encoding = chosen.value_or(encoding);
  return true;
}

bool FormPanel::AskPath(bool save, std::string& path, std::optional<TextEncoding>& encoding) {
  if (hooks_.ask_path)
    return hooks_.ask_path(save, path, encoding);
  return AskFilePath(wxGetTopLevelParent(this), save, path, encoding,
                     [this](const std::string& message) { ShowError(message); });
}

void FormPanel::ShowError(const std::string& message) {
  if (hooks_.show_error) {
    hooks_.show_error(message);
    return;
  }
  wxMessageBox(WxFromUtf8(message), kAppTitle, wxOK | wxICON_ERROR, wxGetTopLevelParent(this));
}

bool FormPanel::AskOverwrite(const std::string& question) {
  if (hooks_.ask_overwrite)
    return hooks_.ask_overwrite(question);
  wxMessageDialog dialog(wxGetTopLevelParent(this), WxFromUtf8(question), kAppTitle,
                         wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING);
  dialog.SetOKCancelLabels(_("&Overwrite"), wxID_CANCEL);
  return dialog.ShowModal() == wxID_OK;
}

Answer FormPanel::AskYesNoCancel(const std::string& question) {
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
