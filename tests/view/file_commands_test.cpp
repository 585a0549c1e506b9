// New, Open, Save and Save As on real files, through the in-memory form.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/files.h"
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

}  // namespace
