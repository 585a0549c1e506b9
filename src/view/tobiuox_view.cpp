#include "view/tobiuox_view.h"

#include "display/layout.h"
#include "fileio/text_file.h"
#include "view/mode_text.h"
#include "view/state.h"

void CTobiuoxView::RenderViewer(int mode) {
  Surface& viewer = form_.Viewer();
  viewer.Fill();
  const std::string_view text = form_.GetEditorText();
  // In modes 1 and 3 an empty text ends the pass here, leaving the flags and buttons as
  // they were. (A non-empty text never converts to an empty one.)
  if ((mode == MODE_ROMAJI || mode == MODE_SJIS) && text.empty()) {
    form_.ViewerChanged();
    return;
  }
  const LayoutResult result = LayOut(mode, viewer);

  g_bMore = result.more ? 1 : 0;
  form_.EnableButton(IDC_DOWN, result.more);
  if (result.up != LayoutResult::Up::kKeep) {
    form_.EnableButton(IDC_UP, result.up == LayoutResult::Up::kEnable);
  }
  g_bPicked = 1;
  form_.ViewerChanged();
}

LayoutResult CTobiuoxView::LayOut(int mode, Surface& viewer) {
  // Far down a text the layout begins at the nearest checkpoint of the line index, which is
  // made once for each version of the text. Near the top it reads from the first byte, so
  // that an edit there costs no new index.
  EditorText& text = form_.Text();
  if (g_nFirstLine >= kIndexFromLine || (g_nFirstLine > 0 && text.HasLines(mode)))
    return text.Lines(mode).LayOut(g_nFirstLine, viewer);
  LazyText laid_out = ModeText(text.Bytes(), mode);
  return LayOutText(laid_out, g_nFirstLine, viewer);
}

void CTobiuoxView::RefreshViewer() {
  form_.Viewer().Fill();
  const int32_t picked = g_bPicked;
  int mode;
  if (picked == 0) {
    g_nMode = form_.Text().Detected();
    mode = g_nMode;
  } else {
    // A mode picked by hand stays in force, and its button stays checked.
    mode = g_nPickedMode;
  }

  auto set_checks = [this](int checked_mode) {
    for (int m = MODE_ROMAJI; m <= MODE_RAWJIS; ++m) {
      form_.SetCheck(RadioOfMode(m), m == checked_mode);
    }
  };
  if (mode == MODE_ROMAJI) {
    set_checks(mode);
    RenderViewer(mode);
  } else if (mode >= MODE_JIS && mode <= MODE_RAWJIS) {
    RenderViewer(mode);
    set_checks(mode);
  } else {
    form_.ViewerChanged();
  }
  g_bPicked = picked;
}

void CTobiuoxView::OnUp() {
  if (g_nFirstLine > 0) {
    --g_nFirstLine;
    RefreshViewer();
  }
}

void CTobiuoxView::OnDown() {
  if (g_bMore == 1) {
    ++g_nFirstLine;
    RefreshViewer();
  }
}

void CTobiuoxView::OnRadio(int mode) {
  // The platform has checked the clicked button already.
  g_nPickedMode = mode;
  RenderViewer(mode);
}

void CTobiuoxView::OnEditCut() {
  if (g_bEditFocus == 1)
    form_.EditorCut();
}

void CTobiuoxView::OnEditCopy() {
  if (g_bEditFocus == 1)
    form_.EditorCopy();
}

void CTobiuoxView::OnEditPaste() {
  if (g_bEditFocus == 1)
    form_.EditorPaste();
}

void CTobiuoxView::OnSetFocusEditor() {
  g_bEditFocus = 1;
}

void CTobiuoxView::OnKillFocusEditor() {
  g_bEditFocus = 0;
}

void CTobiuoxView::SetCaption() {
  form_.SetCaption(kCaptionPrefix + m_strPath);
}

bool CTobiuoxView::IsModified() {
  // In the file's own encoding: two characters that are both '?' in Shift-JIS differ.
  return form_.EditorFileText(m_encoding).bytes != clean_text_;
}

bool CTobiuoxView::ConfirmDiscard() {
  if (!IsModified())
    return true;
  const std::string name = m_strPath.empty() ? std::string("Untitled") : m_strPath;
  switch (form_.AskYesNoCancel("Save changes to " + name + "?")) {
    case Answer::kYes:
      return SaveText();
    case Answer::kNo:
      return true;
    case Answer::kCancel:
      break;
  }
  return false;
}

bool CTobiuoxView::CanClose() {
  return ConfirmDiscard();
}

void CTobiuoxView::OnFileNew() {
  if (!ConfirmDiscard())
    return;
  form_.Viewer().Fill();
  form_.ViewerChanged();
  form_.SetEditorText("");
  m_strPath.clear();
  m_encoding = TextEncoding::kShiftJis;
  m_bUtf8Bom = false;
  SetCaption();
  g_nFirstLine = 0;
  // Nothing is left below the edge, and a mode picked by hand ends with the text.
  g_bMore = 0;
  form_.EnableButton(IDC_DOWN, false);
  form_.EnableButton(IDC_UP, false);
  g_bPicked = 0;
  clean_text_.clear();
  form_.FocusEditor();
}

void CTobiuoxView::OnFileOpen() {
  if (!ConfirmDiscard())
    return;
  std::string path = m_strPath;
  TextEncoding encoding = m_encoding;
  if (!form_.AskOpenPath(path, encoding))
    return;
  LoadFrom(path, encoding);
}

bool CTobiuoxView::OpenFile(const std::string& path) {
  return LoadFrom(ResolvedPath(path), TextEncoding::kShiftJis);
}

bool CTobiuoxView::OnDropFile(const std::string& path) {
  return ConfirmDiscard() && OpenFile(path);
}

bool CTobiuoxView::LoadFrom(const std::string& path, TextEncoding encoding) {
  std::string text;
  const FileError error = ReadTextFile(path, text);
  if (error != FileError::kNone) {
    form_.ShowError(FileErrorMessage(error, path));
    return false;
  }
  LoadText(std::move(text), path, encoding);
  return true;
}

void CTobiuoxView::LoadText(std::string text, const std::string& path, TextEncoding encoding) {
  m_bUtf8Bom = encoding == TextEncoding::kUtf8 && text.starts_with(kUtf8Bom);
  if (m_bUtf8Bom)
    text.erase(0, kUtf8Bom.size());
  m_encoding = encoding;
  form_.LoadEditorText(text, encoding);
  m_strEdit = form_.GetEditorText();
  m_strPath = path;
  SetCaption();
  g_nFirstLine = 0;
  g_bPicked = 0;  // a new text is read as detection finds it
  RefreshViewer();
  clean_text_ = form_.EditorFileText(m_encoding).bytes;
  form_.FocusEditor();
}

namespace {

// Why a text is not written in an encoding that cannot hold all of it.
std::string UnheldMessage(const std::string& path, TextEncoding encoding, const FileText& text) {
  return path + " cannot be saved as " + EncodingName(encoding) + ": " +
         std::to_string(text.unheld) + (text.unheld == 1 ? " character" : " characters") +
         " of the text (the first at line " + std::to_string(text.first_line) + ", character " +
         std::to_string(text.first_column) + ") " + (text.unheld == 1 ? "has" : "have") + " no " +
         EncodingName(encoding) + " code. Save it as UTF-8, or replace " +
         (text.unheld == 1 ? "it." : "them.");
}

}  // namespace

bool CTobiuoxView::WriteTo(const std::string& path, TextEncoding encoding, bool bom) {
  FileText file = form_.EditorFileText(encoding);
  if (file.unheld > 0) {
    // Nothing is written rather than '?' for what the editor shows.
    form_.ShowError(UnheldMessage(path, encoding, file));
    return false;
  }
  m_strEdit = form_.GetEditorText();
  const std::string bytes = bom ? std::string(kUtf8Bom) + file.bytes : file.bytes;
  const FileError error = WriteTextFile(path, bytes);
  if (error != FileError::kNone) {
    form_.ShowError(FileErrorMessage(error, path));
    return false;
  }
  clean_text_ = std::move(file.bytes);
  return true;
}

bool CTobiuoxView::SaveText() {
  if (m_strPath.empty())
    return SaveTextAs();
  return WriteTo(m_strPath, m_encoding, m_bUtf8Bom);
}

bool CTobiuoxView::SaveTextAs() {
  std::string path = m_strPath;
  TextEncoding encoding = m_encoding;
  if (!form_.AskSavePath(path, encoding))
    return false;
  // A UTF-8 text saved as UTF-8 keeps its byte order mark; a new UTF-8 file has none.
  const bool bom = m_bUtf8Bom && encoding == TextEncoding::kUtf8;
  if (!WriteTo(path, encoding, bom))
    return false;
  m_encoding = encoding;
  m_bUtf8Bom = bom;
  form_.SetEditorEncoding(encoding);
  m_strPath = path;
  SetCaption();
  g_nFirstLine = 0;
  RefreshViewer();
  form_.FocusEditor();
  return true;
}
