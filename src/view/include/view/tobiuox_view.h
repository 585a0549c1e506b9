// The form view's behaviour: the render pass, the refresh, the paging and radio handlers,
// the clipboard forwarding and the file commands, all through a Form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "display/layout.h"
#include "fileio/text_file.h"
#include "view/form.h"
#include "view/text_digest.h"
#include "view/view_state.h"

inline constexpr const char* kAppTitle = "Tobiuo X";
inline constexpr const char* kCaptionPrefix = "Tobiuo X  ";

// The file that the editor's text comes from and goes to.
struct CurrentFile {
  std::string path;  // its full path; empty when there is none
  TextEncoding encoding = TextEncoding::kShiftJis;
  bool utf8_bom = false;  // the UTF-8 text came with a byte order mark: Save keeps it
  // The line ends the file had, which Save keeps; the text itself always has CR LF.
  LineEnds line_ends = LineEnds::kCrLf;
  // The version of the file as last read or written here; none for a text that has not
  // been. Save asks before it overwrites another version.
  FileVersion version;
};

class TobiuoxView {
 public:
  explicit TobiuoxView(Form& form) : form_(form) {}

  // Draws the editor's text in a reading from the state's first line on. False when the text
  // is empty and read as romaji or S-JIS: the pass ends before it draws, leaving the flags
  // and buttons as they were.
  bool RenderViewer(Reading reading);
  // Detects the reading (unless one was picked by hand), sets the radio buttons and draws.
  // Also the handler of every change of the editor's text.
  void RefreshViewer();
  // Every paint of the form.
  void OnDraw() { RefreshViewer(); }

  void OnUp();
  void OnDown();
  // How many lines the viewer shows: the rows of glyphs its height holds, at least one.
  int PageLines();
  // A page up or down: UP or DOWN as many times as the viewer shows lines, stopping where
  // the button would be disabled.
  void OnPageUp();
  void OnPageDown();
  void OnRomaji() { OnRadio(Reading::kRomaji); }
  void OnJis() { OnRadio(Reading::kJis); }
  void OnSjis() { OnRadio(Reading::kSjis); }
  void OnRawJis() { OnRadio(Reading::kRawJis); }
  // A click on the radio button of a reading, which the platform has checked.
  void OnRadio(Reading reading);

  // Clipboard commands, forwarded to the editor only while it has the focus.
  void OnEditCut();
  void OnEditCopy();
  void OnEditPaste();
  void OnSetFocusEditor();
  void OnKillFocusEditor();

  // File commands. New and Open ask first when the text has unsaved changes.
  void OnFileNew();
  void OnFileOpen();
  void OnFileSave() { SaveText(); }
  void OnFileSaveAs() { SaveTextAs(); }

  // Loads a file as Open does with the encoding Automatic, without the dialog or the
  // question (a file named on the command line). False, after the error message, when it
  // cannot be read.
  bool OpenFile(const std::string& path);
  // What Open does once a file's text is read (as TextFromFileBytes gives it): the text
  // goes into the editor in its encoding (a UTF-8 byte order mark kept aside), path becomes
  // the current file ("" for none) with CR LF line ends and no version known, and the
  // viewer is refreshed with the reading detected afresh.
  void LoadText(std::string text, const std::string& path,
                TextEncoding encoding = TextEncoding::kShiftJis);
  // A file dropped on the form or the editor: opens it as Open does, after the question
  // about unsaved text. False when the user cancels or the file cannot be read.
  bool OnDropFile(const std::string& path);
  // Before the window closes: asks whether to save unsaved text. False when the user
  // cancels or the save fails.
  bool CanClose();
  // True when the editor's text differs from what was last opened, saved or made new.
  bool IsModified();

  // The display state. A tool or test may start the view from a state of its own.
  const ViewState& State() const { return state_; }
  void SetState(const ViewState& state) { state_ = state; }

  // The file of the current text, as New, Open and Save As leave it. A test may name
  // another.
  const CurrentFile& File() const { return file_; }
  CurrentFile& File() { return file_; }

 private:
  // From this line down a layout begins at the line index's checkpoints.
  static constexpr int32_t kIndexFromLine = 256;

  LayoutResult LayOut(Reading reading, Surface& viewer);
  bool SaveText();
  bool SaveTextAs();
  bool WriteTo(const std::string& path, TextEncoding encoding, bool bom, FileVersion& written);
  // Reads the file at path in encoding, or in the encoding its bytes suggest for none.
  bool LoadFrom(const std::string& path, std::optional<TextEncoding> encoding);
  bool ConfirmDiscard();
  // Before Save overwrites the current file: true when it is still the version read or
  // last written here, is gone, or the user says to overwrite it all the same.
  bool ConfirmOverwriteChanged();
  void SetCaption();

  Form& form_;
  ViewState state_;
  CurrentFile file_;
  // The file's text as last opened, saved or made new: the editor text's version then, and
  // the size and digest of the text in the file's encoding.
  struct CleanText {
    uint64_t version = 0;
    size_t size = 0;
    TextDigest digest = Sha256("");
  };
  // Marks the editor's text as the file's, whose bytes are given.
  void SetClean(std::string_view file_bytes);
  CleanText clean_;
};
