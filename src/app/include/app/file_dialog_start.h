// Where Open and Save As start, from the path of the current file.
#pragma once

#include <string>

struct FileDialogStart {
  std::wstring folder;  // the current file's folder; empty for a new text
  std::wstring name;    // the name Save As proposes; Open proposes none
};

// path: the current file's path as the system's bytes, empty for a text never saved.
// Save As proposes the current file's name, or "*.txt" for a new text.
FileDialogStart FileDialogStartAt(const std::string& path, bool save);
