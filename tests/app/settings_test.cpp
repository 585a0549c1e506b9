// The settings file: what start-up reads, what exit writes, and that a broken or
// unreadable file never stops the program.
#include "app/settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "support/files.h"

namespace {

namespace fs = std::filesystem;

// Section and key names match in any case, with spaces around them and their values dropped; an
// empty entry is skipped, File1 comes first whatever the line order, and File5 after a missing
// File4 is not read. A header without its closing bracket opens no section, and PreviewPages
// counts only when its whole value is a number, so 12abc gives 0.
TEST(Settings, ReadsTheListAndPreviewPagesWhateverElseTheFileHolds) {
  const struct {
    // A std::string so that a case can hold NUL bytes; the last case passes its length, 31, since
    // building it from the pointer alone would stop at its first byte.
    std::string ini;
    std::vector<std::string> recent;
    long preview;
  } cases[] = {
      {"", {}, 0},
      {"[Recent File List]\nFile1=/a b.txt\nFile2=\nFile3=C:\\x\\y.txt\nFile5=/no\n"
       "[Settings]\nPreviewPages=3\n",
       {"/a b.txt", "C:\\x\\y.txt"},
       3},
      {"[recent file list]\r\n file2 = /two \r\nFILE1=/one\r\n", {"/one", "/two"}, 0},
      {"garbage\n[\n=\n[Settings\nPreviewPages=7\n[Other]\nFile1=/not/recent\n", {}, 0},
      {"[Settings]\nPreviewPages=x\n", {}, 0},
      {"[Settings]\nPreviewPages=12abc\n", {}, 0},
      {std::string("\0\xff\xfe[Recent File List]\nFile1=/z\n", 31), {}, 0},
  };
  for (const auto& c : cases) {
    const Settings s = ParseSettings(c.ini);
    EXPECT_EQ(s.recent, c.recent) << c.ini;
    EXPECT_EQ(s.preview_pages, c.preview) << c.ini;
  }
}

// One Settings object serves every case and only its preview_pages changes between them; the list
// section goes where the old one stood, or at the end of the file when there was none.
TEST(Settings, WritingReplacesOnlyTheListAndANonZeroPreviewPages) {
  Settings s;
  s.recent = {"/new.txt", "/old.txt"};
  const struct {
    const char* old;
    long preview;
    const char* written;
  } cases[] = {
      {"", 0, "[Recent File List]\nFile1=/new.txt\nFile2=/old.txt\n"},
      {"", 2, "[Recent File List]\nFile1=/new.txt\nFile2=/old.txt\n[Settings]\nPreviewPages=2\n"},
      // The old section is cleared, other sections and stray lines stay where they were.
      {"# note\n[Recent File List]\nFile1=/old.txt\nFile4=/gone.txt\n[Other]\nk=v\n", 0,
       "# note\n[Recent File List]\nFile1=/new.txt\nFile2=/old.txt\n[Other]\nk=v\n"},
      // A zero PreviewPages leaves the file's value alone; another one replaces it.
      {"[Settings]\nPreviewPages=5\nX=1\n", 0,
       "[Settings]\nPreviewPages=5\nX=1\n[Recent File List]\nFile1=/new.txt\nFile2=/old.txt\n"},
      {"[Settings]\nPreviewPages=5\nX=1\n[Other]\n", 9,
       "[Settings]\nPreviewPages=9\nX=1\n[Other]\n"
       "[Recent File List]\nFile1=/new.txt\nFile2=/old.txt\n"},
  };
  for (const auto& c : cases) {
    s.preview_pages = c.preview;
    EXPECT_EQ(MergeSettings(c.old, s), c.written) << c.old;
  }
  // An empty list leaves no section behind.
  EXPECT_EQ(MergeSettings("[Recent File List]\nFile1=/x\n[A]\n", Settings()), "[A]\n");
}

// Five additions to a four-entry list drop the oldest, /a; adding /c again moves it to the front
// rather than listing it twice, so /e and /d each move down one place and /b stays last.
TEST(Settings, TheListKeepsFourDistinctPathsMostRecentFirst) {
  Settings s;
  for (const char* path : {"/a", "/b", "/c", "/d", "/e"})
    s.AddRecentFile(path);
  EXPECT_EQ(s.recent, (std::vector<std::string>{"/e", "/d", "/c", "/b"}));
  s.AddRecentFile("/c");
  EXPECT_EQ(s.recent, (std::vector<std::string>{"/c", "/e", "/d", "/b"}));
}

class SettingsFile : public testing::Test {
 protected:
  TempDir temp_{"tobiuox-settings"};
  fs::path dir_ = temp_.path();
};

TEST_F(SettingsFile, LivesUnderTheConfigFolder) {
  const char* old = getenv("XDG_CONFIG_HOME");
  // The pointer getenv returned may be invalidated by the setenv calls below, so its value is
  // copied first.
  const std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  EXPECT_EQ(SettingsPath(), dir_.string() + "/MURETAKI TobiuoX/Tobiuo X.conf");
  setenv("XDG_CONFIG_HOME", "", 1);
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(SettingsPath(), "/home/someone/.config/MURETAKI TobiuoX/Tobiuo X.conf");
  if (old)
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

TEST_F(SettingsFile, SavingCreatesAPrivateFolderAndLoadingReadsItBack) {
  const fs::path path = dir_ / "config" / "MURETAKI TobiuoX" / "Tobiuo X.conf";
  Settings s;
  s.recent = {"/x.txt"};
  s.preview_pages = 4;
  ASSERT_TRUE(SaveSettings(s, path.string()));
  EXPECT_EQ(fs::status(path.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  const Settings back = LoadSettings(path.string());
  EXPECT_EQ(back.recent, s.recent);
  EXPECT_EQ(back.preview_pages, 4);
  EXPECT_FALSE(fs::exists(path.string() + ".new"));
}

TEST_F(SettingsFile, UnusableFilesMeanDefaultsAndAFailedWriteChangesNothing) {
  fs::create_directories(dir_ / "folder.conf");
  for (const fs::path& path : {dir_ / "missing.conf", dir_ / "folder.conf"}) {
    const Settings s = LoadSettings(path.string());
    EXPECT_TRUE(s.recent.empty()) << path;
    EXPECT_EQ(s.preview_pages, 0) << path;
  }
  Settings s;
  s.recent = {"/x.txt"};
  // Saving over a folder fails and leaves the folder in place; saving below a regular file, where
  // no folder can be made, fails and leaves that file's bytes unchanged.
  EXPECT_FALSE(SaveSettings(s, (dir_ / "folder.conf").string()));
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.conf"));
  // A file where the folder should be.
  std::ofstream(dir_ / "plain") << "x";
  EXPECT_FALSE(SaveSettings(s, (dir_ / "plain" / "Tobiuo X.conf").string()));
  EXPECT_EQ(ReadBytes(dir_ / "plain"), "x");
}

TEST(Settings, OnlyPathsThatReadBackTheSameAreWritten) {
  Settings s;
  s.recent = {"/ok one.txt",       "/x\n[Settings]\nPreviewPages=99",
              "/cr\rhere",         "/trailing ",
              "\t/leading tab",    "/tab\t",
              "/inner\ttab = kept"};
  // Paths that would not parse back as written are left out: a newline would start the injected
  // section, and leading or trailing spaces and tabs would be trimmed, while a CR or an inner tab
  // survives. PreviewPages staying 0 shows the injected line never became a setting.
  const Settings back = ParseSettings(MergeSettings("", s));
  EXPECT_EQ(back.recent,
            (std::vector<std::string>{"/ok one.txt", "/cr\rhere", "/inner\ttab = kept"}));
  EXPECT_EQ(back.preview_pages, 0);
}

TEST(Settings, OtherLinesKeepTheirLineEndsThroughEverySave) {
  Settings s;
  s.recent = {"/a"};
  const std::string old = "[Other]\r\nk=v\r\r\nlone\rcr\r\nlast=1";
  std::string ini = old;
  for (int save = 0; save < 3; ++save)
    ini = MergeSettings(ini, s);
  // Three merges give the same bytes as one: the other lines keep CR LF, CR CR LF and lone CR as
  // they were, the unterminated last line gains one LF, and the list section is written once.
  EXPECT_EQ(ini, old + "\n[Recent File List]\nFile1=/a\n");
}

TEST_F(SettingsFile, WhateverLiesAtThePathTheProgramStartsWithDefaults) {
  const std::string fifo = (dir_ / "fifo.conf").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening the FIFO read-write keeps a writer on it that never writes, so a reader waiting for
  // data or end of file would wait forever.
  const int writer = open(fifo.c_str(), O_RDWR);  // a writer that never writes
  ASSERT_GE(writer, 0);
  const std::string sparse = (dir_ / "huge.conf").string();
  std::ofstream(sparse) << "[Settings]\nPreviewPages=3\n";
  // A sparse file of 1 TiB whose first bytes still hold a valid PreviewPages=3, yet loading it
  // must still give the defaults checked below.
  fs::resize_file(sparse, uintmax_t(1) << 40);
  fs::create_symlink("/dev/zero", dir_ / "zero.conf");

  Settings s;
  s.recent = {"/x.txt"};
  for (const std::string& path : {fifo, sparse, (dir_ / "zero.conf").string()}) {
    SCOPED_TRACE(path);
    auto loaded = std::async(std::launch::async, [&] { return LoadSettings(path); });
    // Each load and save runs on its own thread so that wait_for can require it to end within five
    // seconds.
    ASSERT_EQ(loaded.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    const Settings back = loaded.get();
    EXPECT_TRUE(back.recent.empty());
    EXPECT_EQ(back.preview_pages, 0);
    auto saved = std::async(std::launch::async, [&] { return SaveSettings(s, path); });
    ASSERT_EQ(saved.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_FALSE(saved.get());
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(fs::file_size(sparse), uintmax_t(1) << 40);
  close(writer);
}

}  // namespace
