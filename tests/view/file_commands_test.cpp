// New, Open, Save and Save As on real files, through the in-memory form.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "support/files.h"
#include "support/hex.h"
#include "view_fixture.h"

namespace {

class FileCommandsTest : public ViewTest {
 protected:
  std::string Path(const std::string& name) const { return dir.Path(name); }
  static void Write(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(WriteBytes(path, bytes)) << path;
  }
  static std::string Read(const std::string& path) { return ReadBytes(path); }

  TempDir dir{"tobiuox-files"};
};

TEST_F(FileCommandsTest, OpenLoadsShowsAndRefreshesFromTheTop) {
  Write(Path("a.txt"), "ka\nki");
  ChangeState([](ViewState& s) { s.first_line = 3; });
  form.open_paths.push_back(Path("a.txt"));
  view.OnFileOpen();
  EXPECT_EQ(form.GetEditorText(), "ka\r\nki\r\n");
  EXPECT_EQ(view.File().path, Path("a.txt"));
  EXPECT_EQ(form.Caption(), "Tobiuo X  " + Path("a.txt"));
  EXPECT_EQ(State().first_line, 0);
  EXPECT_EQ(form.CheckedReading(), Reading::kRomaji);
  EXPECT_TRUE(Wide(1, 1, 0x82, 0xA9));
  EXPECT_FALSE(view.IsModified());
}

TEST_F(FileCommandsTest, CancelledDialogsChangeNothing) {
  Edit("text");
  form.answers.push_back(Answer::kNo);
  view.OnFileOpen();  // no path queued: the dialog is cancelled
  EXPECT_EQ(form.GetEditorText(), "text");
  EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "open-dialog"), 1);
  view.OnFileSaveAs();
  EXPECT_TRUE(view.File().path.empty());
  EXPECT_TRUE(form.errors.empty());
}

TEST_F(FileCommandsTest, OpenOfAMissingFileShowsItsMessageAndKeepsEverything) {
  Edit("old");
  form.answers.push_back(Answer::kNo);
  form.open_paths.push_back(Path("missing.txt"));
  view.OnFileOpen();
  ASSERT_EQ(form.errors.size(), 1u);
  EXPECT_EQ(form.errors[0], Path("missing.txt") + " was not found.");
  EXPECT_EQ(form.GetEditorText(), "old");
  EXPECT_TRUE(view.File().path.empty());
}

TEST_F(FileCommandsTest, SaveWithoutAPathAsksForOneThenWritesThere) {
  Edit("\x82\xA0\r\nA\r\n");
  form.save_paths.push_back(Path("b.txt"));
  view.OnFileSave();
  EXPECT_EQ(Read(Path("b.txt")), "\x82\xA0\r\nA\r\n");
  EXPECT_EQ(view.File().path, Path("b.txt"));
  EXPECT_EQ(form.Caption(), "Tobiuo X  " + Path("b.txt"));
  Edit("changed");
  form.log.clear();
  view.OnFileSave();
  EXPECT_EQ(Read(Path("b.txt")), "changed");
  EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "save-dialog"), 0);
}

TEST_F(FileCommandsTest, OpenThenSaveRewritesTheFileByteForByte) {
  const std::string bytes =
      "\x1B$B$\"$$\x1B(B\r\n\x82\xA0\x88\x9F\r\n\x80\xA0\xFD\x82\r\n\r\nlast\r\n";
  Write(Path("c.txt"), bytes);
  form.open_paths.push_back(Path("c.txt"));
  view.OnFileOpen();
  view.OnFileSave();
  EXPECT_EQ(Read(Path("c.txt")), bytes);
}

TEST_F(FileCommandsTest, FailedSaveAsKeepsPathCaptionAndOldFile) {
  Write(Path("ro.txt"), "old");
  chmod(Path("ro.txt").c_str(), 0444);
  Edit("new");
  form.SetCaption("Tobiuo X  ");
  form.save_paths.push_back(Path("ro.txt"));
  view.OnFileSaveAs();
  ASSERT_EQ(form.errors.size(), 1u);
  EXPECT_EQ(form.errors[0], "Access to " + Path("ro.txt") + " was denied.");
  EXPECT_EQ(Read(Path("ro.txt")), "old");
  EXPECT_TRUE(view.File().path.empty());
  EXPECT_EQ(form.Caption(), "Tobiuo X  ");
}

TEST_F(FileCommandsTest, NewResetsPagingAndTheHandPick) {
  SetSize(100, 21);
  Edit("A\r\nB\r\nC\r\nD\r\n");
  view.OnDown();
  Click(Reading::kSjis);
  form.answers.push_back(Answer::kNo);
  view.OnFileNew();
  EXPECT_EQ(form.GetEditorText(), "");
  EXPECT_EQ(form.Caption(), "Tobiuo X  ");
  EXPECT_EQ(DotCount(), 0);
  EXPECT_EQ(State().first_line, 0);
  EXPECT_FALSE(State().more);
  EXPECT_FALSE(Down());
  EXPECT_FALSE(Up());
  EXPECT_FALSE(State().picked);
  view.OnDown();  // nothing to scroll
  EXPECT_EQ(State().first_line, 0);
  Edit("\x1B$B$\"");
  EXPECT_EQ(form.CheckedReading(), Reading::kJis);  // detection runs again
}

TEST_F(FileCommandsTest, OpenEndsTheHandPick) {
  Edit("ka");
  Click(Reading::kSjis);
  Write(Path("j.txt"), "\x1B$B$\"\x1B(B");
  form.answers.push_back(Answer::kNo);
  form.open_paths.push_back(Path("j.txt"));
  view.OnFileOpen();
  EXPECT_EQ(form.CheckedReading(), Reading::kJis);
  EXPECT_FALSE(State().picked);
}

TEST_F(FileCommandsTest, UnsavedTextIsNeverThrownAwayWithoutAsking) {
  Edit("draft");
  // Cancel keeps everything.
  form.answers.push_back(Answer::kCancel);
  view.OnFileNew();
  EXPECT_EQ(form.GetEditorText(), "draft");
  form.answers.push_back(Answer::kCancel);
  EXPECT_FALSE(view.CanClose());
  // Yes saves first (asking for a name), then goes on.
  form.answers.push_back(Answer::kYes);
  form.save_paths.push_back(Path("d.txt"));
  view.OnFileNew();
  EXPECT_EQ(Read(Path("d.txt")), "draft");
  EXPECT_EQ(form.GetEditorText(), "");
  // Nothing changed since New: no question.
  form.questions.clear();
  EXPECT_TRUE(view.CanClose());
  EXPECT_TRUE(form.questions.empty());
  // A save that fails keeps the window open.
  Edit("more");
  form.answers.push_back(Answer::kYes);
  form.save_paths.push_back(Path("no/such/folder/e.txt"));
  EXPECT_FALSE(view.CanClose());
  EXPECT_EQ(form.errors.size(), 1u);
}

TEST_F(FileCommandsTest, OpenFileFromTheCommandLine) {
  Write(Path("f.txt"), "\x82\xA0");
  EXPECT_TRUE(view.OpenFile(Path("f.txt")));
  EXPECT_EQ(form.GetEditorText(), "\x82\xA0\r\n");
  EXPECT_EQ(form.Caption(), "Tobiuo X  " + Path("f.txt"));
  EXPECT_EQ(form.CheckedReading(), Reading::kSjis);
  EXPECT_FALSE(view.OpenFile(Path("none.txt")));
  EXPECT_EQ(form.errors.back(), Path("none.txt") + " was not found.");
}

TEST_F(FileCommandsTest, OpenThroughALinkedFolderReadsAndSavesTheFileTheSystemNames) {
  // link points into real/sub, so link/../f.txt is real/f.txt, not the f.txt beside link.
  std::filesystem::create_directories(Path("real/sub"));
  std::filesystem::create_symlink(Path("real/sub"), Path("link"));
  Write(Path("real/f.txt"), "right");
  Write(Path("f.txt"), "other");
  ASSERT_TRUE(view.OpenFile(Path("link/../f.txt")));
  EXPECT_EQ(form.GetEditorText(), "right\r\n");
  EXPECT_EQ(view.File().path, Path("real/f.txt"));
  Edit("saved");
  view.OnFileSave();
  EXPECT_EQ(Read(Path("real/f.txt")), "saved");
  EXPECT_EQ(Read(Path("f.txt")), "other");
}

}  // namespace

namespace {

TEST_F(FileCommandsTest, ADroppedFileOpensAfterTheQuestionAndFailsAsOpenDoes) {
  Write(Path("d.txt"), "ka");
  Edit("unsaved");
  form.answers.push_back(Answer::kCancel);
  EXPECT_FALSE(view.OnDropFile(Path("d.txt")));  // cancelled: nothing changes
  EXPECT_EQ(form.GetEditorText(), "unsaved");
  form.answers.push_back(Answer::kNo);
  EXPECT_TRUE(view.OnDropFile(Path("d.txt")));
  EXPECT_EQ(form.questions.size(), 2u);
  EXPECT_EQ(view.File().path, Path("d.txt"));
  EXPECT_EQ(form.log.back(), "focus-editor");
  // A folder gives the message File > Open gives for it.
  form.open_paths.push_back(dir.path());
  view.OnFileOpen();
  EXPECT_FALSE(view.OnDropFile(dir.path()));
  ASSERT_EQ(form.errors.size(), 2u);
  EXPECT_EQ(form.errors[0], dir.path() + " is a folder, not a text file.");
  EXPECT_EQ(form.errors[1], form.errors[0]);
}

TEST_F(FileCommandsTest, FileDialogsStartFromTheCurrentFile) {
  view.OnFileOpen();
  view.OnFileSaveAs();
  Write(Path("c.txt"), "ka");
  form.open_paths.push_back(Path("c.txt"));
  view.OnFileOpen();
  view.OnFileSaveAs();
  EXPECT_EQ(form.proposed, (std::vector<std::string>{"", "", "", Path("c.txt")}));
}

TEST_F(FileCommandsTest, SaveAndSaveAsKeepTheLineEndsOfTheFileThatWasOpened) {
  const struct {
    const char* name;
    std::string bytes;
    std::optional<TextEncoding> encoding;  // none: Automatic
    std::string saved;                     // after "X" is typed before the text
  } cases[] = {
      {"LF", "ka\nki\n", std::nullopt, "Xka\nki\n"},
      {"LF, last line open", "ka\nki", std::nullopt, "Xka\nki\n"},
      {"CR LF", "ka\r\nki\r\n", std::nullopt, "Xka\r\nki\r\n"},
      {"mixed: its first line's", "ka\nki\r\nku\n", std::nullopt, "Xka\nki\nku\n"},
      {"one line", "ka", std::nullopt, "Xka\r\n"},
      {"Shift-JIS, LF", "\x82\xA0\n\x95\x5C\n", TextEncoding::kShiftJis, "X\x82\xA0\n\x95\x5C\n"},
      {"UTF-8, LF", "\xE3\x81\x82\n\xE3\x81\x84\n", std::nullopt, "X\xE3\x81\x82\n\xE3\x81\x84\n"},
      {"UTF-8 with BOM, LF", "\xEF\xBB\xBF\xE3\x81\x82\n", TextEncoding::kUtf8,
       "\xEF\xBB\xBFX\xE3\x81\x82\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(Path("in.txt"), c.bytes);
    form.open_paths.push_back(Path("in.txt"));
    form.open_encodings.push_back(c.encoding);
    view.OnFileOpen();
    ASSERT_TRUE(form.errors.empty()) << form.errors.front();
    // Inside, the lines end in CR LF as ever.
    EXPECT_EQ(form.GetEditorText().find('\n'), form.GetEditorText().find("\r\n") + 1);
    // "X" typed at the start, in the text's own encoding.
    std::string typed(1, 'X');
    typed += form.EditorFileText(view.File().encoding).bytes;
    form.LoadEditorText(typed, view.File().encoding);
    view.OnFileSave();
    EXPECT_EQ(Read(Path("in.txt")), c.saved);
    form.save_paths.push_back(Path("as.txt"));
    view.OnFileSaveAs();
    EXPECT_EQ(Read(Path("as.txt")), c.saved);
  }
  // Save As into the other encoding keeps the line ends too.
  Write(Path("lf.txt"), "\x82\xA0\n");
  EXPECT_TRUE(view.OpenFile(Path("lf.txt")));
  form.save_paths.push_back(Path("lf8.txt"));
  form.save_encodings.push_back(TextEncoding::kUtf8);
  view.OnFileSaveAs();
  EXPECT_EQ(Read(Path("lf8.txt")), "\xE3\x81\x82\n");
  // A new text has CR LF line ends.
  view.OnFileNew();
  Edit("a\r\nb\r\n");
  form.save_paths.push_back(Path("new.txt"));
  view.OnFileSave();
  EXPECT_EQ(Read(Path("new.txt")), "a\r\nb\r\n");
}

TEST_F(FileCommandsTest, SaveAsksBeforeOverwritingWhatAnotherProgramWrote) {
  Write(Path("c.txt"), "ka\r\n");
  ASSERT_TRUE(view.OpenFile(Path("c.txt")));
  Edit("mine\r\n");
  // Another program writes the file: same size, so only the time and such tell.
  Write(Path("c.txt"), "ki\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(Path("c.txt").c_str(), &st), 0);
  timespec times[2] = {st.st_atim, st.st_mtim};
  times[1].tv_nsec = (times[1].tv_nsec + 1) % 1000000000;  // surely another time
  ASSERT_EQ(::utimensat(AT_FDCWD, Path("c.txt").c_str(), times, 0), 0);

  // Cancel: nothing is written, the text stays in the editor, unsaved.
  view.OnFileSave();
  ASSERT_EQ(form.questions.size(), 1u);
  EXPECT_EQ(form.questions[0], Path("c.txt") +
                                   " has been changed by another program since it was opened "
                                   "or saved here.\n\nOverwrite it with the text in this "
                                   "window? Cancel keeps the text here, unsaved.");
  EXPECT_EQ(form.log.back(), "overwrite-question");
  EXPECT_EQ(Read(Path("c.txt")), "ki\r\n");
  EXPECT_EQ(form.GetEditorText(), "mine\r\n");
  EXPECT_TRUE(view.IsModified());
  // Closing saves through the same question, and a cancel keeps the window.
  form.answers.push_back(Answer::kYes);  // save changes?
  form.answers.push_back(Answer::kCancel);
  EXPECT_FALSE(view.CanClose());
  EXPECT_EQ(Read(Path("c.txt")), "ki\r\n");

  // Overwrite: written; the next save has nothing to ask.
  form.answers.push_back(Answer::kYes);
  view.OnFileSave();
  EXPECT_EQ(Read(Path("c.txt")), "mine\r\n");
  EXPECT_FALSE(view.IsModified());
  form.questions.clear();
  Edit("again\r\n");
  view.OnFileSave();
  EXPECT_TRUE(form.questions.empty());
  EXPECT_EQ(Read(Path("c.txt")), "again\r\n");

  // Replaced by another file (a new inode), with our size and time: still asked.
  std::filesystem::copy_file(Path("c.txt"), Path("other.txt"),
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(::stat(Path("c.txt").c_str(), &st), 0);
  const timespec same[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, Path("other.txt").c_str(), same, 0), 0);
  ASSERT_EQ(::rename(Path("other.txt").c_str(), Path("c.txt").c_str()), 0);
  Edit("third\r\n");
  view.OnFileSave();
  EXPECT_EQ(form.questions.size(), 1u);
  EXPECT_EQ(Read(Path("c.txt")), "again\r\n");

  // A file that has gone is written without a question.
  ASSERT_EQ(::unlink(Path("c.txt").c_str()), 0);
  form.questions.clear();
  view.OnFileSave();
  EXPECT_TRUE(form.questions.empty());
  EXPECT_EQ(Read(Path("c.txt")), "third\r\n");
  EXPECT_TRUE(form.errors.empty());
}

}  // namespace

namespace {

// Whether the text differs from the file's is told exactly: an edit undone by hand is no
// change, an edit that keeps the size is one, and a save makes the text the file's again.
TEST_F(FileCommandsTest, ModifiedMeansTheTextDiffersFromTheFile) {
  Write(Path("m.txt"), "kana\r\ntext");
  form.open_paths.push_back(Path("m.txt"));
  view.OnFileOpen();
  EditorText& text = form.Text();
  const struct {
    size_t pos, removed;
    std::string inserted;
    bool modified;
  } edits[] = {
      {0, 1, "k", false},  // the same byte again
      {0, 1, "K", true},   // same size, another byte
      {0, 1, "k", false},  // back as it was
      {4, 0, "\r", true}, {4, 1, "", false}, {10, 0, "\x82\xA0", true},
  };
  for (const auto& e : edits) {
    text.Replace(e.pos, e.removed, e.inserted);
    EXPECT_EQ(view.IsModified(), e.modified) << Hex(std::string(text.Bytes()));
  }
  view.OnFileSave();
  EXPECT_EQ(Read(Path("m.txt")), "kana\r\ntext\x82\xA0\r\n");
  EXPECT_FALSE(view.IsModified());
  text.Replace(0, 0, "x");
  EXPECT_TRUE(view.IsModified());
}

}  // namespace
