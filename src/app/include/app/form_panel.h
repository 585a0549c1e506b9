// The form: the editor, the viewer, the four radio buttons, UP, DOWN and two labels, laid
// out from the form's dialog-unit table. It implements Form for TobiuoxView and binds the
// controls' events to the view's handlers.
#pragma once

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/editor_follower.h"
#include "app/file_drop_target.h"
#include "app/text_budget.h"
#include "app/viewer_ctrl.h"
#include "view/form.h"
#include "view/form_template.h"
#include "view/tobiuox_view.h"

// A UTF-8 std::string shown by wx; bytes that are no UTF-8 show one character each.
wxString WxFromUtf8(const std::string& text);

// The form never scrolls: the main window is made large enough to show all of it.
// What the message box says of a failure: the exception's text, but never a bare name such
// as std::bad_alloc.
std::string FailureMessage(const std::exception& e);

class FormPanel : public wxPanel, public Form {
 public:
  explicit FormPanel(wxWindow* parent);

  TobiuoxView& View() { return view_; }
  // The base units of the form's font, and the form's size in pixels (350 x 241 dialog
  // units of them).
  BaseUnits GetBaseUnits() const { return base_; }
  wxSize FormSize() const;

  // Runs a handler; an exception that escapes it ends in the error message box.
  template <class F>
  void Run(F&& handler) {
    try {
      handler();
    } catch (const std::exception& e) {
      ShowError(FailureMessage(e));
    }
  }

  // Form
  EditorText& Text() override { return text_; }
  void SetEditorText(std::string_view text) override;
  void LoadEditorText(std::string_view text, TextEncoding encoding) override;
  FileText EditorFileText(TextEncoding encoding) override;
  void SetEditorEncoding(TextEncoding encoding) override;
  // A text that would take more memory than the window's budget (see text_budget.h).
  std::string TextRefusal(std::string_view text, const std::string& path) override {
    return WindowTextRefusal(text, path, text_budget_);
  }
  // The memory the window spends on a text at most; a test may set a smaller one.
  void SetTextBudget(size_t bytes) { text_budget_ = bytes; }
  Surface& Viewer() override { return viewer_->GetSurface(); }
  // Repaints the viewer when the surface changed a dot (see OnDraw).
  void ViewerChanged() override;
  void EnableButton(ControlId id, bool enable) override;
  bool IsButtonEnabled(ControlId id) const override;
  void SetCheck(ControlId id, bool checked) override;
  bool IsChecked(ControlId id) const override;
  void SetCaption(const std::string& caption) override;
  bool AskOpenPath(std::string& path, std::optional<TextEncoding>& encoding) override;
  bool AskSavePath(std::string& path, TextEncoding& encoding) override;
  void ShowError(const std::string& message) override;
  Answer AskYesNoCancel(const std::string& question) override;
  bool AskOverwrite(const std::string& question) override;
  void FocusEditor() override;
  void EditorCut() override { editor_->Cut(); }
  void EditorCopy() override { editor_->Copy(); }
  void EditorPaste() override { editor_->Paste(); }

  // Stand-ins for the modal dialogs, for tests that cannot click them; unset means the
  // real dialog.
  struct DialogHooks {
    // encoding: none for Open's Automatic.
    std::function<bool(bool save, std::string& path, std::optional<TextEncoding>& encoding)>
        ask_path;
    std::function<void(const std::string& message)> show_error;
    std::function<Answer(const std::string& question)> ask;
    std::function<bool(const std::string& question)> ask_overwrite;
  };
  void SetDialogHooks(DialogHooks hooks) { hooks_ = std::move(hooks); }

  wxTextCtrl* Editor() const { return editor_; }
  ViewerCtrl* ViewerControl() const { return viewer_; }
  // The Reading menu's pick: checks the reading's radio button and runs its handler, as a
  // click on the button does.
  void PickReading(Reading reading);

  wxButton* Button(ControlId id) const;
  wxRadioButton* Radio(ControlId id) const;
  // Paints of the form so far (each ran a refresh).
  int PaintCount() const { return paints_; }

 private:
  void CreateControl(const FormControl& control);
  // Lets the labels and radio buttons grow to the room their texts need.
  void FitTexts();
  void FitText(wxWindow* window, const FormControl& control);
  wxWindow* FindTextControl(const FormControl& control) const;
  void BindControls();
  void OnDraw(wxDC& dc);
  void OnRadio(wxCommandEvent& event);
  // The mouse wheel over the viewer pages it.
  void OnViewerWheel(wxMouseEvent& event);
  bool AskPath(bool save, std::string& path, std::optional<TextEncoding>& encoding);
  // An insertion brought characters into a Shift-JIS text that it cannot hold: once GTK
  // has finished the edit, they become '?' in the control.
  void InsertedUnheld();
  void ReplaceUnheld();

  // The bytes of a file's text, and the characters of the editor's, converted at a time.
  static constexpr size_t kLoadPiece = 1 << 20;
  static constexpr int kReadPiece = 1 << 18;

  TobiuoxView view_;
  BaseUnits base_ = kClassicBaseUnits;
  wxTextCtrl* editor_ = nullptr;
  ViewerCtrl* viewer_ = nullptr;
  wxButton* up_ = nullptr;
  wxButton* down_ = nullptr;
  wxRadioButton* radios_[4] = {};
  wxRadioButton* none_ = nullptr;
  DialogHooks hooks_;
  int paints_ = 0;
  int wheel_rotation_ = 0;  // wheel rotation not yet a whole step
  // The editor's text as CP932 bytes, following every edit of the control.
  EditorText text_;
  std::unique_ptr<EditorFollower> follower_;         // keeps text_ in step with the editor
  TextEncoding encoding_ = TextEncoding::kShiftJis;  // the text's file encoding
  bool replace_pending_ = false;
  bool loading_ = false;  // a new text is going into the editor
  size_t text_budget_ = WindowTextBudget();
};
