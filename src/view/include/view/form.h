// The seam between the form view's behaviour and the platform that shows it: the editor,
// the viewer, the buttons, the caption, the dialogs and the clipboard. The wx GUI and the
// in-memory forms of the CLI and the tests implement it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "codec/text_encoding.h"
#include "display/surface.h"
#include "reading/reading.h"
#include "view/editor_text.h"

// The form's controls, by the numbers they carry.
enum class ControlId : int {
  kLabel = -1,  // every label
  kEditor = 1000,
  kViewer = 1001,
  kUp = 1002,
  kDown = 1003,
  kRomaji = 1007,
  kJis = 1008,
  kSjis = 1009,
  kRawJis = 1010,
};

// A control's number, for the platform's window ids and for logs.
constexpr int ControlNumber(ControlId id) {
  return static_cast<int>(id);
}

// The radio button of a reading; the buttons are numbered in the readings' order.
constexpr ControlId RadioOfReading(Reading reading) {
  return static_cast<ControlId>(ControlNumber(ControlId::kRomaji) +
                                static_cast<int>(ReadingIndex(reading)));
}

// The reading of a radio button; none for any other control.
constexpr std::optional<Reading> ReadingOfRadio(ControlId id) {
  for (Reading reading : kReadings) {
    if (RadioOfReading(reading) == id)
      return reading;
  }
  return std::nullopt;
}

enum class Answer { kYes, kNo, kCancel };

class Form {
 public:
  virtual ~Form() = default;

  // The editor's text, and what the refresh keeps of it until it changes.
  virtual EditorText& Text() = 0;
  // The editor's whole text: Shift-JIS bytes, lines ended by CR LF. Valid until the text
  // changes.
  std::string_view GetEditorText() { return Text().Bytes(); }
  // Replaces the editor's whole text, which becomes a Shift-JIS text. Raises no change
  // notification.
  virtual void SetEditorText(std::string_view text) = 0;
  // Replaces the editor's whole text by a file's text (lines ended by CR LF) in its
  // encoding, which becomes the text's encoding. Raises no change notification.
  virtual void LoadEditorText(std::string_view text, TextEncoding encoding) = 0;
  // The editor's text as a file's text in an encoding.
  virtual FileText EditorFileText(TextEncoding encoding) = 0;
  // Why the editor cannot take a file's text (read from path), in a sentence for the error
  // message; empty when it can.
  virtual std::string TextRefusal(std::string_view /*text*/, const std::string& /*path*/) {
    return {};
  }
  // The text's encoding is now this one. A Shift-JIS text keeps no character that Shift-JIS
  // cannot hold: the editor shows what Save writes.
  virtual void SetEditorEncoding(TextEncoding encoding) = 0;

  // The viewer's surface, sized to the viewer's client area in dots.
  virtual Surface& Viewer() = 0;
  // The surface has been drawn on: show it.
  virtual void ViewerChanged() {}

  // UP (ControlId::kUp) and DOWN (ControlId::kDown).
  virtual void EnableButton(ControlId id, bool enable) = 0;
  virtual bool IsButtonEnabled(ControlId id) const = 0;
  // The radio buttons ControlId::kRomaji..ControlId::kRawJis. Setting a check never raises a click.
  virtual void SetCheck(ControlId id, bool checked) = 0;
  virtual bool IsChecked(ControlId id) const = 0;

  // The main window's caption.
  virtual void SetCaption(const std::string& caption) = 0;

  // The file dialogs ("txt" default extension, the text and all-files filters; the save
  // dialog confirms an overwrite), with a choice of the file's encoding. path comes in as
  // the current file's full path, empty when there is none: the dialogs start in its
  // folder, and the save dialog proposes its name ("untitled.txt" when there is none). True
  // with a full path and the chosen encoding on OK.
  //
  // Open's choice is Automatic (none: the file's bytes decide, see GuessedEncoding),
  // Shift-JIS or UTF-8, starting at `encoding`. Save As offers Shift-JIS and UTF-8,
  // starting at `encoding`.
  virtual bool AskOpenPath(std::string& path, std::optional<TextEncoding>& encoding) = 0;
  virtual bool AskSavePath(std::string& path, TextEncoding& encoding) = 0;
  // A message box titled "Tobiuo X" with a stop icon and OK.
  virtual void ShowError(const std::string& message) = 0;
  // A question titled "Tobiuo X" with Yes, No and Cancel.
  virtual Answer AskYesNoCancel(const std::string& question) = 0;
  // A warning titled "Tobiuo X" with Overwrite and Cancel, Cancel the default. True for
  // Overwrite.
  virtual bool AskOverwrite(const std::string& question) = 0;

  // Gives the editor the keyboard focus.
  virtual void FocusEditor() = 0;

  // The editor's own clipboard operations.
  virtual void EditorCut() = 0;
  virtual void EditorCopy() = 0;
  virtual void EditorPaste() = 0;
};
