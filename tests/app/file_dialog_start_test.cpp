// Where Open and Save As start: the current file's folder, and for Save As its name, or
// "untitled.txt" for a text that has no file yet; and the names Save As refuses.
#include "app/file_dialog_start.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileDialogStart, FolderAndNameComeFromTheCurrentPath) {
  const struct {
    std::string path;
    bool save;
    std::wstring folder, name;
  } cases[] = {
      {"", true, L"", L"untitled.txt"},  // never a filter, which Enter would save as
      {"", false, L"", L""},
      {"/home/kana/notes.txt", true, L"/home/kana", L"notes.txt"},
      {"/home/kana/notes.txt", false, L"/home/kana", L""},
      {"/notes.txt", true, L"/", L"notes.txt"},               // the root keeps its slash
      {"/home/kana/README", true, L"/home/kana", L"README"},  // no extension is proposed
      {"/home/kana/v1.2/notes", true, L"/home/kana/v1.2", L"notes"},
      {"/home/kana/.profile", true, L"/home/kana", L".profile"},
      {"/home/kana/old notes/a b.tar.gz", true, L"/home/kana/old notes", L"a b.tar.gz"},
      {"/home/kana/\xE6\x97\xA5\xE8\xA8\x98/\xE3\x81\x8D\xE3\x82\x87\xE3\x81\x86.txt", true,
       L"/home/kana/\x65E5\x8A18", L"\x304D\x3087\x3046.txt"},
  };
  for (const auto& c : cases) {
    const FileDialogStart start = FileDialogStartAt(c.path, c.save);
    EXPECT_EQ(start.folder, c.folder) << c.path << (c.save ? " (Save As)" : " (Open)");
    EXPECT_EQ(start.name, c.name) << c.path << (c.save ? " (Save As)" : " (Open)");
  }
}

TEST(FileDialogStart, NamesWithAWildcardAreRefused) {
  const struct {
    std::wstring name;
    bool refused;
  } cases[] = {
      {L"*.txt", true},    {L"*", true},           {L"*.*", true},
      {L"a?.txt", true},   {L"notes*", true},      {L"untitled.txt", false},
      {L"a b.txt", false}, {L"\x304D.txt", false}, {L"[1].txt", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HasWildcard(c.name), c.refused) << std::string(c.name.begin(), c.name.end());
}

}  // namespace
