// A form that lives in memory: the command-line tool draws through it, and the tests
// drive the view through it and read what the view did to it.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "view/form.h"

class MemoryForm : public Form {
 public:
  MemoryForm(int viewer_width, int viewer_height) : viewer_(viewer_width, viewer_height) {}

  EditorText& Text() override { return editor_; }
  void SetEditorText(std::string_view text) override;
  void LoadEditorText(std::string_view text, TextEncoding encoding) override;
  FileText EditorFileText(TextEncoding encoding) override;
  void SetEditorEncoding(TextEncoding encoding) override;

  Surface& Viewer() override { return viewer_; }
  void ViewerChanged() override { Log("draw"); }

  void EnableButton(ControlId id, bool enable) override;
  bool IsButtonEnabled(ControlId id) const override;
  void SetCheck(ControlId id, bool checked) override;
  bool IsChecked(ControlId id) const override;
  // The reading whose radio button is checked; none when no button is.
  std::optional<Reading> CheckedReading() const;
  // A click on a reading's radio button checks it and unchecks the others, as the platform
  // does.
  void ClickRadio(Reading reading);

  void SetCaption(const std::string& caption) override { caption_ = caption; }
  const std::string& Caption() const { return caption_; }

  // Dialogs answer from queues that a test fills; an empty path queue means Cancel, an
  // empty encoding queue keeps the encoding the dialog proposes.
  bool AskOpenPath(std::string& path, std::optional<TextEncoding>& encoding) override;
  bool AskSavePath(std::string& path, TextEncoding& encoding) override;
  void ShowError(const std::string& message) override;
  // Questions answer from `answers` (Cancel when it is empty); AskOverwrite takes Yes for
  // Overwrite.
  Answer AskYesNoCancel(const std::string& question) override;
  bool AskOverwrite(const std::string& question) override;

  void FocusEditor() override { Log("focus-editor"); }
  void EditorCut() override { Log("cut"); }
  void EditorCopy() override { Log("copy"); }
  void EditorPaste() override { Log("paste"); }

  std::deque<std::string> open_paths;
  std::deque<std::string> save_paths;
  std::deque<std::optional<TextEncoding>> open_encodings;  // none: Automatic
  std::deque<TextEncoding> save_encodings;
  std::vector<std::optional<TextEncoding>> proposed_open_encodings;  // what Open proposed
  std::vector<TextEncoding> proposed_encodings;  // the encodings Save As proposed
  std::deque<Answer> answers;
  std::vector<std::string> errors;     // messages shown
  std::vector<std::string> questions;  // questions asked
  std::vector<std::string> proposed;   // the paths the file dialogs started from
  // What the view did to the form, in order: "check <id> <0|1>", "enable <id> <0|1>",
  // "draw", "cut", "copy", "paste", "open-dialog", "save-dialog", "error", "question",
  // "overwrite-question", "focus-editor".
  std::vector<std::string> log;

 private:
  void Log(std::string entry) { log.push_back(std::move(entry)); }

  // Pops the next answer of a dialog.
  template <class Encoding>
  bool AnswerDialog(std::deque<Encoding>& encodings, std::vector<Encoding>& proposals,
                    std::deque<std::string>& paths, std::string& path, Encoding& encoding);

  EditorText editor_;
  // The characters of a UTF-8 text, which its Shift-JIS form in editor_ may not hold; none
  // for a Shift-JIS text, whose bytes give its characters.
  std::optional<std::wstring> chars_;
  Surface viewer_;
  bool up_enabled_ = false;
  bool down_enabled_ = false;
  bool checked_[4] = {false, false, false, false};
  std::string caption_;
};
