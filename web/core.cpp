// The page's side of the core: a Form whose editor is the page's editor and whose viewer
// the page copies to its canvas, the view on it, and plain C functions that the page's
// script calls (web/page/core.js says what each takes and gives).
//
// Files pass through the in-memory file system of the module: the page writes a chosen
// file into the working folder and Open reads it as the window reads a file; Save writes
// there as the window writes and the page downloads what was written.
#include <emscripten/emscripten.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "codec/cp932_codec.h"
#include "codec/text_encoding.h"
#include "codec/utf8_codec.h"
#include "decode/jis.h"
#include "fileio/text_file.h"
#include "text_mirror.h"
#include "view/form_template.h"
#include "view/tobiuox_view.h"

// The page's editor: its units [from, to) written at out, and the question of a dialog.
EM_JS(void, PageEditorUnits, (size_t from, size_t to, char16_t* out),
      { Module.txEditorUnits(from, to, out); });
EM_JS(int, PageConfirm, (const char* question), { return confirm(UTF8ToString(question)); });

namespace {

// What a call did that the page shows afterwards, as numbers the page reads from memory.
enum Flag : int {
  kChecked,        // the reading of the checked radio button, 1-4; 0 for none
  kUp,             // UP enabled
  kDown,           // DOWN enabled
  kEditorChanged,  // the core replaced the editor's text: take it from tx_editor_text
  kFocusEditor,    // the editor should take the focus
  kViewerChanged,  // the viewer was drawn
  kFlags
};

std::u16string PageUnits(size_t from, size_t to) {
  std::u16string units(to - from, u'\0');
  if (to > from)
    PageEditorUnits(from, to, units.data());
  return units;
}

class PageForm : public Form {
 public:
  PageForm() : viewer_(DefaultViewerDots().w, DefaultViewerDots().h) {}

  EditorText& Text() override { return text_; }
  void SetEditorText(std::string_view text) override {
    LoadEditorText(text, TextEncoding::kShiftJis);
  }
  void LoadEditorText(std::string_view text, TextEncoding encoding) override {
    const std::wstring chars = EditorFromFileText(text, encoding);
    SetUnits(chars);
    mirror_.Reset(encoding == TextEncoding::kShiftJis ? std::string(text) : Cp932FromEditor(chars),
                  units);
    encoding_ = encoding;
  }
  FileText EditorFileText(TextEncoding encoding) override {
    return FileTextFromEditor(CharsOfUnits(PageUnits(0, length_)), encoding);
  }
  void SetEditorEncoding(TextEncoding encoding) override {
    encoding_ = encoding;
    if (encoding == TextEncoding::kShiftJis) {
      // The editor shows what Save writes: '?' for what Shift-JIS cannot hold.
      const std::wstring chars = EditorFromCp932(text_.Bytes());
      const std::string bytes(text_.Bytes());
      SetUnits(chars);
      mirror_.Reset(bytes, units);
    }
  }

  Surface& Viewer() override { return viewer_; }
  void ViewerChanged() override { flags[kViewerChanged] = 1; }

  void EnableButton(ControlId id, bool enable) override {
    if (id == ControlId::kUp)
      flags[kUp] = enable;
    if (id == ControlId::kDown)
      flags[kDown] = enable;
  }
  bool IsButtonEnabled(ControlId id) const override {
    return id == ControlId::kUp     ? flags[kUp] != 0
           : id == ControlId::kDown ? flags[kDown] != 0
                                    : true;
  }
  void SetCheck(ControlId id, bool checked) override {
    const std::optional<Reading> reading = ReadingOfRadio(id);
    if (!reading)
      return;
    const int number = static_cast<int>(ReadingIndex(*reading)) + 1;
    if (checked)
      flags[kChecked] = number;
    else if (flags[kChecked] == number)
      flags[kChecked] = 0;
  }
  bool IsChecked(ControlId id) const override {
    const std::optional<Reading> reading = ReadingOfRadio(id);
    return reading && flags[kChecked] == static_cast<int>(ReadingIndex(*reading)) + 1;
  }

  void SetCaption(const std::string& text) override { caption = text; }

  // The page asks for the file before the view does: the dialogs answer with it.
  bool AskOpenPath(std::string& path, std::optional<TextEncoding>& encoding) override {
    TextEncoding chosen = TextEncoding::kShiftJis;
    if (!Answer(path, chosen))
      return false;
    encoding = chosen;
    return true;
  }
  bool AskSavePath(std::string& path, TextEncoding& encoding) override {
    return Answer(path, encoding);
  }
  void ShowError(const std::string& text) override { message = text; }
  ::Answer AskYesNoCancel(const std::string& question) override {
    // The page has no file of its own to save to before it opens another: going on
    // discards the text, stopping keeps it.
    const std::string ask = question + "\n\nOK discards the changes; Cancel keeps them.";
    return PageConfirm(ask.c_str()) ? ::Answer::kNo : ::Answer::kCancel;
  }

  bool AskOverwrite(const std::string& question) override { return PageConfirm(question.c_str()); }

  void FocusEditor() override { flags[kFocusEditor] = 1; }
  // The page's editor does its own clipboard work.
  void EditorCut() override {}
  void EditorCopy() override {}
  void EditorPaste() override {}

  // An edit of the page's editor at unit offset `at`; true when it typed characters that a
  // Shift-JIS text cannot hold, which the editor then shows as '?' (held in units).
  bool Edit(size_t at, std::u16string_view removed, std::u16string_view inserted) {
    length_ = length_ - removed.size() + inserted.size();
    const std::string bytes = mirror_.Replace(at, removed, inserted);
    if (encoding_ != TextEncoding::kShiftJis)
      return false;
    const std::wstring chars = CharsOfUnits(inserted);
    for (const wchar_t c : chars) {
      if (!Cp932Holds(c)) {
        units = UnitsOfChars(EditorFromCp932(bytes));
        return true;
      }
    }
    return false;
  }

  void SetFile(std::string path, TextEncoding encoding) {
    dialog_path_ = std::move(path);
    dialog_encoding_ = encoding;
  }

  int flags[kFlags] = {};
  std::u16string units;  // the editor's new text, or a replacement, for the page to take
  std::string caption;
  std::string message;  // the last error, until the page takes it

 private:
  static std::u16string UnitsOfChars(std::wstring_view chars) {
    std::u16string units;
    units.reserve(chars.size());
    for (const wchar_t c : chars) {
      if (c >= 0x10000) {
        units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        units += static_cast<char16_t>(c);
      }
    }
    return units;
  }

  void SetUnits(std::wstring_view chars) {
    units = UnitsOfChars(chars);
    length_ = units.size();
    flags[kEditorChanged] = 1;
  }

  bool Answer(std::string& path, TextEncoding& encoding) {
    if (dialog_path_.empty())
      return false;
    path = std::move(dialog_path_);
    encoding = dialog_encoding_;
    dialog_path_.clear();
    return true;
  }

  EditorText text_;
  TextMirror mirror_{text_, PageUnits};
  size_t length_ = 0;  // the editor's length in units
  TextEncoding encoding_ = TextEncoding::kShiftJis;
  Surface viewer_;
  std::string dialog_path_;
  TextEncoding dialog_encoding_ = TextEncoding::kShiftJis;
};

PageForm* page_form = nullptr;
TobiuoxView* page_view = nullptr;

// The encoding the page's choice means for a file's bytes: "auto" reads valid UTF-8 that
// holds a character beyond ASCII as UTF-8, anything else as Shift-JIS.
TextEncoding EncodingOf(int choice, const std::string& path) {
  if (choice == 1)
    return TextEncoding::kShiftJis;
  if (choice == 2)
    return TextEncoding::kUtf8;
  std::string bytes;
  if (ReadFileBytes(path, bytes) != FileError::kNone)
    return TextEncoding::kShiftJis;  // Open reports why
  bool beyond_ascii = false;
  for (size_t i = 0; i < bytes.size();) {
    char32_t c = 0;
    const size_t len = DecodeUtf8(std::string_view(bytes).substr(i), c);
    if (len == 0)
      return TextEncoding::kShiftJis;
    beyond_ascii = beyond_ascii || c >= 0x80;
    i += len;
  }
  return beyond_ascii ? TextEncoding::kUtf8 : TextEncoding::kShiftJis;
}

std::string last_result;  // what the last call returned as text, until the next one

// What tx_jis_to_sjis gave: sjis_length bytes in room for sjis_room.
std::unique_ptr<unsigned char[]> sjis_out;
size_t sjis_room = 0;
size_t sjis_length = 0;

}  // namespace

// The functions the page's script calls, under the names it knows them by.
extern "C" {

// Makes the form and the view, and draws the empty text as the window's first paint does.
// Returns the flags (an int array indexed by Flag).
EMSCRIPTEN_KEEPALIVE int* tx_start() {
  page_form = new PageForm;
  page_view = new TobiuoxView(*page_form);
  page_view->OnDraw();
  return page_form->flags;
}

// The viewer's dots: width * height bytes, row by row, 1 for a black dot.
EMSCRIPTEN_KEEPALIVE const uint8_t* tx_viewer() {
  return page_form->Viewer().Row(0);
}
EMSCRIPTEN_KEEPALIVE int tx_viewer_width() {
  return page_form->Viewer().Width();
}
EMSCRIPTEN_KEEPALIVE int tx_viewer_height() {
  return page_form->Viewer().Height();
}

// An edit of the editor: at unit offset `at`, `removed_len` units (at `removed`) replaced by
// `inserted_len` units (at `inserted`). Then the refresh of a change of the text runs.
// Returns 1 when the editor should take its text from tx_editor_text (typed characters that
// Shift-JIS cannot hold shown as '?').
EMSCRIPTEN_KEEPALIVE int tx_edit(size_t at, const char16_t* removed, size_t removed_len,
                                 const char16_t* inserted, size_t inserted_len) {
  const bool replace = page_form->Edit(at, std::u16string_view(removed, removed_len),
                                       std::u16string_view(inserted, inserted_len));
  page_view->RefreshViewer();
  return replace;
}

EMSCRIPTEN_KEEPALIVE void tx_refresh() {
  page_view->OnDraw();
}
EMSCRIPTEN_KEEPALIVE void tx_up() {
  page_view->OnUp();
}
EMSCRIPTEN_KEEPALIVE void tx_down() {
  page_view->OnDown();
}
// A click on the radio button of reading 1-4.
EMSCRIPTEN_KEEPALIVE void tx_radio(int number) {
  if (number < 1 || number > static_cast<int>(kReadings.size()))
    return;
  // The click checks the button, as the platform does, before the view hears of it.
  for (Reading reading : kReadings)
    page_form->SetCheck(RadioOfReading(reading), reading == kReadings[number - 1]);
  page_view->OnRadio(kReadings[number - 1]);
}
EMSCRIPTEN_KEEPALIVE void tx_focus(int focused) {
  if (focused)
    page_view->OnSetFocusEditor();
  else
    page_view->OnKillFocusEditor();
}

// Open of the file at path (in the module's file system) in encoding 0 auto, 1 Shift-JIS or
// 2 UTF-8, as File > Open does once its dialog answers. Returns 1 when the file was read.
EMSCRIPTEN_KEEPALIVE int tx_open_as(const char* path, int encoding) {
  page_form->SetFile(path, EncodingOf(encoding, path));
  page_view->OnFileOpen();
  return page_view->File().path == path;
}

// Save As to path in encoding 0 (the text's own), 1 Shift-JIS or 2 UTF-8, as the window
// writes. Returns 1 when the file was written.
EMSCRIPTEN_KEEPALIVE int tx_save_as(const char* path, int encoding) {
  const TextEncoding chosen = encoding == 1   ? TextEncoding::kShiftJis
                              : encoding == 2 ? TextEncoding::kUtf8
                                              : page_view->File().encoding;
  page_form->SetFile(path, chosen);
  return page_view->OnFileSaveAs(), page_view->File().path == path && page_form->message.empty();
}

// The editor's text (UTF-16) that the core set, and its length in units; the flag
// kEditorChanged is cleared. tx_release_editor_text frees it once the page has it.
EMSCRIPTEN_KEEPALIVE const char16_t* tx_editor_text() {
  page_form->flags[kEditorChanged] = 0;
  return page_form->units.data();
}
EMSCRIPTEN_KEEPALIVE size_t tx_editor_text_length() {
  return page_form->units.size();
}
EMSCRIPTEN_KEEPALIVE void tx_release_editor_text() {
  std::u16string().swap(page_form->units);
}

// The last error message (UTF-8), taken: empty when there is none. And the caption.
EMSCRIPTEN_KEEPALIVE const char* tx_message() {
  last_result = std::move(page_form->message);
  page_form->message.clear();
  return last_result.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* tx_caption() {
  return page_form->caption.c_str();
}

// The `length` JIS bytes at `in` decoded to Shift-JIS as the JIS reading decodes them, up to
// the decoder's NUL (not included); returns where the output is, and its length through
// tx_result_length. The output stays there until the next call. The page of bench/web
// measures it.
EMSCRIPTEN_KEEPALIVE const unsigned char* tx_jis_to_sjis(const unsigned char* in, size_t length) {
  // The decoder writes straight into memory kept from call to call, that nothing clears first.
  if (sjis_room < length + 1) {
    sjis_out.reset(new unsigned char[length + 1]);
    sjis_room = length + 1;
  }
  sjis_length = JisToSjis(sjis_out.get(), in, length, Reading::kJis);
  return sjis_out.get();
}
EMSCRIPTEN_KEEPALIVE size_t tx_result_length() {
  return sjis_length;
}
}
