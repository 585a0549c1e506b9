#include "view/tobiuox_view.h"

#include <algorithm>

#include "display/layout.h"
#include "fileio/text_file.h"
#include "i18n/translate.h"
#include "view/decoded_text.h"

bool TobiuoxView::RenderViewer(Reading reading) {
  Surface& viewer = form_.Viewer();
  viewer.Fill();
  const std::string_view text = form_.GetEditorText();
  // An empty text read as romaji or S-JIS ends the pass here, leaving the flags and buttons
  // as they were. (A non-empty text never converts to an empty one.)
  if ((reading == Reading::kRomaji || reading == Reading::kSjis) && text.empty()) {
    form_.ViewerChanged();
    return false;
  }
  const LayoutResult result = LayOut(reading, viewer);

  state_.more = result.more;
  form_.EnableButton(ControlId::kDown, result.more);
  if (result.up != LayoutResult::Up::kKeep) {
    form_.EnableButton(ControlId::kUp, result.up == LayoutResult::Up::kEnable);
  }
  form_.ViewerChanged();
  return true;
}

LayoutResult TobiuoxView::LayOut(Reading reading, Surface& viewer) {
  // Far down a text the layout begins at the nearest checkpoint of the line index, which is
  // made once for each version of the text. Near the top it reads from the first byte, so
  // that an edit there costs no new index.
  EditorText& text = form_.Text();
  const int32_t first_line = state_.first_line;
  if (first_line >= kIndexFromLine || (first_line > 0 && text.HasLines(reading)))
    return text.Lines(reading).LayOut(first_line, viewer);
  LazyText laid_out = DecodedText(text.Bytes(), reading);
  return LayOutText(laid_out, first_line, viewer);
}

void TobiuoxView::RefreshViewer() {
  form_.Viewer().Fill();
  std::optional<Reading> reading;
  if (!state_.picked) {
    state_.detected = form_.Text().Detected();
    reading = state_.detected;
  } else {
    // A reading picked by hand stays in force, and its button stays checked.
    reading = state_.picked_reading;
  }
  if (!reading) {
    form_.ViewerChanged();
    return;
  }

  auto set_checks = [this](Reading checked) {
    for (Reading r : kReadings)
      form_.SetCheck(RadioOfReading(r), r == checked);
  };
  // Romaji checks its button before the pass, the others after it.
  if (*reading == Reading::kRomaji) {
    set_checks(*reading);
    RenderViewer(*reading);
  } else {
    RenderViewer(*reading);
    set_checks(*reading);
  }
}

void TobiuoxView::OnUp() {
  if (state_.first_line > 0) {
    --state_.first_line;
    RefreshViewer();
  }
}

void TobiuoxView::OnDown() {
  if (state_.more) {
    ++state_.first_line;
    RefreshViewer();
  }
}

int TobiuoxView::PageLines() {
  // The layout starts at dot row 1 and draws a row of 10 dots while it fits.
  return std::max(1, (form_.Viewer().Height() - 1) / 10);
}

void TobiuoxView::OnPageUp() {
  if (state_.first_line > 0) {
    state_.first_line = std::max(0, state_.first_line - PageLines());
    RefreshViewer();
  }
}

void TobiuoxView::OnPageDown() {
  if (!state_.more)
    return;
  // DOWN pressed a page of times stops at the first line whose page leaves no text below;
  // a page that starts further down ends no higher, so that line is found by halving.
  const Reading reading =
      state_.picked ? *state_.picked_reading : state_.detected.value_or(Reading::kRomaji);
  int32_t low = state_.first_line;  // its page leaves text below
  int32_t high = low + PageLines();
  Surface& viewer = form_.Viewer();
  state_.first_line = high;
  if (LayOut(reading, viewer).more) {
    low = high;
  } else {
    while (high - low > 1) {
      state_.first_line = low + (high - low) / 2;
      (LayOut(reading, viewer).more ? low : high) = state_.first_line;
    }
  }
  state_.first_line = high;
  RefreshViewer();
}

void TobiuoxView::OnRadio(Reading reading) {
  // The platform has checked the clicked button already. The click picks its reading for
  // every later refresh, but only once its pass has drawn: a click on Roma-ji or S-JIS with
  // an empty editor leaves detection in charge. Nothing else picks a reading, and New and
  // Open end the pick.
  state_.picked_reading = reading;
  if (RenderViewer(reading))
    state_.picked = true;
}

void TobiuoxView::OnEditCut() {
  if (state_.editor_focused)
    form_.EditorCut();
}

void TobiuoxView::OnEditCopy() {
  if (state_.editor_focused)
    form_.EditorCopy();
}

void TobiuoxView::OnEditPaste() {
  if (state_.editor_focused)
    form_.EditorPaste();
}

void TobiuoxView::OnSetFocusEditor() {
  state_.editor_focused = true;
}

void TobiuoxView::OnKillFocusEditor() {
  state_.editor_focused = false;
}

void TobiuoxView::SetCaption() {
  form_.SetCaption(kCaptionPrefix + file_.path);
}

bool TobiuoxView::IsModified() {
  if (form_.Text().Version() == clean_.version)
    return false;  // not edited since
  // In the file's own encoding: two characters that are both '?' in Shift-JIS differ.
  const std::string bytes = form_.EditorFileText(file_.encoding).bytes;
  return bytes.size() != clean_.size || Sha256(bytes) != clean_.digest;
}

void TobiuoxView::SetClean(std::string_view file_bytes) {
  clean_ = {form_.Text().Version(), file_bytes.size(), Sha256(file_bytes)};
}

bool TobiuoxView::ConfirmDiscard() {
  if (!IsModified())
    return true;
  const std::string name = file_.path.empty() ? std::string(Translate("Untitled")) : file_.path;
  switch (form_.AskYesNoCancel(Substitute(Translate("Save changes to %1?"), {name}))) {
    case Answer::kYes:
      return SaveText();
    case Answer::kNo:
      return true;
    case Answer::kCancel:
      break;
  }
  return false;
}

bool TobiuoxView::CanClose() {
  return ConfirmDiscard();
}

void TobiuoxView::OnFileNew() {
  if (!ConfirmDiscard())
    return;
  form_.Viewer().Fill();
  form_.ViewerChanged();
  form_.SetEditorText("");
  file_.path.clear();
  file_ = CurrentFile{};
  SetCaption();
  state_.first_line = 0;
  // Nothing is left below the edge, and a reading picked by hand ends with the text.
  state_.more = false;
  form_.EnableButton(ControlId::kDown, false);
  form_.EnableButton(ControlId::kUp, false);
  state_.picked = false;
  SetClean("");
  form_.FocusEditor();
}

void TobiuoxView::OnFileOpen() {
  if (!ConfirmDiscard())
    return;
  std::string path = file_.path;
  std::optional<TextEncoding> encoding;  // Automatic
  if (!form_.AskOpenPath(path, encoding))
    return;
  LoadFrom(path, encoding);
}

bool TobiuoxView::OpenFile(const std::string& path) {
  return LoadFrom(ResolvedPath(path), std::nullopt);
}

bool TobiuoxView::OnDropFile(const std::string& path) {
  return ConfirmDiscard() && OpenFile(path);
}

bool TobiuoxView::LoadFrom(const std::string& path, std::optional<TextEncoding> encoding) {
  std::string text;
  TextFileInfo info;
  const FileError error = ReadTextFile(path, text, &info);
  if (error != FileError::kNone) {
    form_.ShowError(FileErrorMessage(error, path));
    return false;
  }
  if (const std::string refusal = form_.TextRefusal(text, path); !refusal.empty()) {
    form_.ShowError(refusal);
    return false;
  }
  const TextEncoding chosen = encoding.value_or(GuessedEncoding(text));
  LoadText(std::move(text), path, chosen);
  file_.line_ends = info.line_ends;
  file_.version = info.version;
  return true;
}

void TobiuoxView::LoadText(std::string text, const std::string& path, TextEncoding encoding) {
  file_.utf8_bom = encoding == TextEncoding::kUtf8 && text.starts_with(kUtf8Bom);
  if (file_.utf8_bom)
    text.erase(0, kUtf8Bom.size());
  file_.encoding = encoding;
  form_.LoadEditorText(text, encoding);
  // The editor gives back a file's text byte for byte: these bytes are what Save would write.
  SetClean(text);
  std::string().swap(text);  // the editor has its own copy now
  file_.path = path;
  file_.line_ends = LineEnds::kCrLf;
  file_.version = FileVersion{};
  SetCaption();
  state_.first_line = 0;
  state_.picked = false;  // a new text is read as detection finds it
  RefreshViewer();
  form_.FocusEditor();
}

namespace {

// Why a text is not written in an encoding that cannot hold all of it.
std::string UnheldMessage(const std::string& path, TextEncoding encoding, const FileText& text) {
  const char* message = TranslatePlural(
      "%1 cannot be saved as %2: %3 character of the text (the first at line %4, character "
      "%5) has no %2 code. Save it as UTF-8, or replace it.",
      "%1 cannot be saved as %2: %3 characters of the text (the first at line %4, character "
      "%5) have no %2 code. Save it as UTF-8, or replace them.",
      static_cast<unsigned long>(text.unheld));
  return Substitute(message, {path, EncodingName(encoding), std::to_string(text.unheld),
                              std::to_string(text.first_line), std::to_string(text.first_column)});
}

}  // namespace

bool TobiuoxView::WriteTo(const std::string& path, TextEncoding encoding, bool bom,
                          FileVersion& written) {
  FileText file = form_.EditorFileText(encoding);
  if (file.unheld > 0) {
    // Nothing is written rather than '?' for what the editor shows.
    form_.ShowError(UnheldMessage(path, encoding, file));
    return false;
  }
  // CR LF is 0x0D 0x0A in both encodings and never part of a character, so the line ends
  // are turned back into the file's own on the encoded bytes.
  std::string bytes = bom ? std::string(kUtf8Bom) : std::string();
  bytes += FileBytesWithLineEnds(file.bytes, file_.line_ends);
  const FileError error = WriteTextFile(path, bytes, &written);
  if (error != FileError::kNone) {
    form_.ShowError(FileErrorMessage(error, path));
    return false;
  }
  SetClean(file.bytes);
  return true;
}

bool TobiuoxView::ConfirmOverwriteChanged() {
  if (!file_.version.exists)
    return true;
  const FileVersion now = VersionOf(file_.path);
  if (!now.exists || now == file_.version)
    return true;  // a file that has gone is simply written again
  return form_.AskOverwrite(
      Substitute(Translate("%1 has been changed by another program since it was opened or saved "
                           "here.\n\nOverwrite it with the text in this window? Cancel keeps "
                           "the text here, unsaved."),
                 {file_.path}));
}

bool TobiuoxView::SaveText() {
  if (file_.path.empty())
    return SaveTextAs();
  if (!ConfirmOverwriteChanged())
    return false;
  FileVersion written;
  if (!WriteTo(file_.path, file_.encoding, file_.utf8_bom, written))
    return false;
  file_.version = written;
  return true;
}

bool TobiuoxView::SaveTextAs() {
  std::string path = file_.path;
  TextEncoding encoding = file_.encoding;
  if (!form_.AskSavePath(path, encoding))
    return false;
  // A UTF-8 text saved as UTF-8 keeps its byte order mark; a new UTF-8 file has none.
  const bool bom = file_.utf8_bom && encoding == TextEncoding::kUtf8;
  FileVersion written;
  if (!WriteTo(path, encoding, bom, written))
    return false;
  file_.version = written;
  file_.encoding = encoding;
  file_.utf8_bom = bom;
  form_.SetEditorEncoding(encoding);
  file_.path = path;
  SetCaption();
  state_.first_line = 0;
  RefreshViewer();
  form_.FocusEditor();
  return true;
}
