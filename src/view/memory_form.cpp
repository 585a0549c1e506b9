/*
 * MemoryForm keeps the editor's text as Shift-JIS bytes in an EditorText. For a UTF-8 text it also
 * keeps the characters in chars_, and EditorFileText writes from those when it has them. Button
 * states and radio checks are held in fields, and each change is added to the log. Dialogs and
 * questions take their answers from queues that a test fills, and record what they proposed or
 * asked.
 */
#include "view/memory_form.h"

#include "codec/cp932_codec.h"

void MemoryForm::SetEditorText(std::string_view text) {
  editor_.Assign(text);
  // A Shift-JIS text's characters come from its bytes, so any characters kept from an earlier
  // UTF-8 text are dropped.
  chars_.reset();
}

void MemoryForm::LoadEditorText(std::string_view text, TextEncoding encoding) {
  if (encoding == TextEncoding::kShiftJis) {
    SetEditorText(text);
    return;
  }
  // The characters are kept so that saving in UTF-8 gives them back even where the CP932 bytes
  // cannot hold them.
  chars_ = EditorFromFileText(text, encoding);
  editor_.Assign(Cp932FromEditor(*chars_));
}

FileText MemoryForm::EditorFileText(TextEncoding encoding) {
  // Only a Shift-JIS text saved as Shift-JIS is copied byte for byte. Every other case converts
  // from characters, taken from the bytes when none are kept.
  if (!chars_ && encoding == TextEncoding::kShiftJis)
    return FileText{std::string(editor_.Bytes())};
  return FileTextFromEditor(chars_ ? *chars_ : EditorFromCp932(editor_.Bytes()), encoding);
}

void MemoryForm::SetEditorEncoding(TextEncoding encoding) {
  if (encoding == TextEncoding::kUtf8) {
    // A text that is already UTF-8 keeps its characters. Only a switch from Shift-JIS takes them
    // from the bytes.
    if (!chars_)
      chars_ = EditorFromCp932(editor_.Bytes());
  } else {
    chars_.reset();  // what Shift-JIS cannot hold is '?' in the bytes already
  }
}

void MemoryForm::EnableButton(ControlId id, bool enable) {
  if (id == ControlId::kUp)
    up_enabled_ = enable;
  if (id == ControlId::kDown)
    down_enabled_ = enable;
  Log("enable " + std::to_string(ControlNumber(id)) + (enable ? " 1" : " 0"));
}

bool MemoryForm::IsButtonEnabled(ControlId id) const {
  if (id == ControlId::kUp)
    return up_enabled_;
  if (id == ControlId::kDown)
    return down_enabled_;
  // Any control other than UP and DOWN reports itself enabled.
  return true;
}

void MemoryForm::SetCheck(ControlId id, bool checked) {
  // An id that is not a radio button is still logged but changes no check.
  if (const std::optional<Reading> reading = ReadingOfRadio(id))
    checked_[ReadingIndex(*reading)] = checked;
  Log("check " + std::to_string(ControlNumber(id)) + (checked ? " 1" : " 0"));
}

bool MemoryForm::IsChecked(ControlId id) const {
  const std::optional<Reading> reading = ReadingOfRadio(id);
  return reading && checked_[ReadingIndex(*reading)];
}

std::optional<Reading> MemoryForm::CheckedReading() const {
  for (Reading r : kReadings) {
    if (checked_[ReadingIndex(r)])
      return r;
  }
  return std::nullopt;
}

void MemoryForm::ClickRadio(Reading reading) {
  // Unlike SetCheck this writes no log entry, since a click comes from the platform, not the view.
  for (Reading r : kReadings)
    checked_[ReadingIndex(r)] = r == reading;
}

template <class Encoding>
bool MemoryForm::AnswerDialog(std::deque<Encoding>& encodings, std::vector<Encoding>& proposals,
                              std::deque<std::string>& paths, std::string& path,
                              Encoding& encoding) {
  // The proposal is recorded before the queue is checked, so a cancelled dialog still shows what
  // it offered.
  proposed.push_back(path);
  proposals.push_back(encoding);
  if (paths.empty())
    return false;
  path = paths.front();
  paths.pop_front();
  // With no encoding queued, the encoding the dialog proposed stays in place.
  if (!encodings.empty()) {
    encoding = encodings.front();
    encodings.pop_front();
  }
  return true;
}

bool MemoryForm::AskOpenPath(std::string& path, std::optional<TextEncoding>& encoding) {
  Log("open-dialog");
  return AnswerDialog(open_encodings, proposed_open_encodings, open_paths, path, encoding);
}

bool MemoryForm::AskSavePath(std::string& path, TextEncoding& encoding) {
  Log("save-dialog");
  return AnswerDialog(save_encodings, proposed_encodings, save_paths, path, encoding);
}

void MemoryForm::ShowError(const std::string& message) {
  Log("error");
  errors.push_back(message);
}

Answer MemoryForm::AskYesNoCancel(const std::string& question) {
  Log("question");
  questions.push_back(question);
  if (answers.empty())
    return Answer::kCancel;
  const Answer a = answers.front();
  answers.pop_front();
  return a;
}

bool MemoryForm::AskOverwrite(const std::string& question) {
  Log("overwrite-question");
  questions.push_back(question);
  if (answers.empty())
    return false;
  const Answer a = answers.front();
  answers.pop_front();
  // Any answer but Yes, No included, means Cancel.
  return a == Answer::kYes;
}
