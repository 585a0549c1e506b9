// Where Open and Save As start, from the path of the current file.
#pragma once

#include <string>

struct FileDialogStart {
  std::wstring folder;  // the current file's folder; empty for a new text
  std::wstring name;    // the name Save As proposes; Open proposes none
};

// The name Save As proposes for a text that has no file yet.
inline constexpr const wchar_t* kUntitledName = L"untitled.txt";

// path: the current file's path as the system's bytes, empty for a text never saved.
// Save As proposes the current file's name, or kUntitledName for a new text: never a
// filter such as "*.txt", which Enter would take as the name.
FileDialogStart FileDialogStartAt(const std::string& path, bool save);

// Whether a file name chosen in Save As holds a wildcard ('*' or '?'): what GTK gives back
// when a filter pattern stands in the name field. Such a name is refused, never written.
bool HasWildcard(const std::wstring& name);
