/*
 * Tests the text file layer: reading a file into CR LF text, saving a text through a temporary
 * file that replaces the old one, the error causes and their messages, the size limits, line-end
 * detection, file versions and full paths. Failures come through a seam: FaultyCalls swaps the
 * layer's system calls for kFaultyCalls, which fail the nth call of one kind with a chosen errno
 * or trickle bytes through short and interrupted calls, and puts the previous calls back when its
 * scope ends. Each fixture test runs in a fresh temporary folder, and most save tests end by
 * listing that folder, so a temporary file left behind fails them. Tests that need root, a tmpfs
 * mount or extended attributes skip or take a second route without them.
 */
#include "fileio/text_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fileio/system_calls.h"
#include "irregular_files.h"
#include "support/files.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Bare names of the folder's entries, sorted by the set; the save tests compare it with the
// expected names to catch a temporary file left behind or a file made where none should be.
std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the file type
// bits; a failed stat records a test failure and yields 0, which no case expects.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Says aloud that a test took its second-best route, so the run shows it.
void Note(const std::string& text) {
  // RecordProperty puts the note into the test's XML result, while the console line mimics gtest's
  // own tags so the note stands out in a plain run.
  testing::Test::RecordProperty("note", text);
  std::cout << "[   NOTE   ] " << text << "\n";
}

// A fresh folder under /tmp, removed with everything in it.
class TextFileTest : public testing::Test {
 protected:
  // Names inside the test's own temporary folder, so cases never touch files outside it.
  std::string Path(const std::string& name) const { return temp_.Path(name); }

  // temp_ must be declared before dir_: members are built in declaration order, and dir_ reads the
  // path of an already built TempDir.
  TempDir temp_{"tobiuox-file"};
  std::string dir_ = temp_.path();
};

// A tmpfs mounted on a folder for the time of a test, where the process may mount.
class Tmpfs {
 public:
  // A mount with no flags; errno is saved right after so why_not can give the reason when mounted_
  // is false, and error_ means nothing otherwise.
  Tmpfs(const std::string& folder, const char* options) : folder_(folder), options_(options) {
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options) == 0;
    error_ = errno;
  }
  // The Tmpfs is a local of the test body, so it is unmounted before the fixture removes the
  // folder it sits on; MNT_DETACH lets the unmount go through even while something on it is still
  // open.
  ~Tmpfs() {
    if (mounted_) {
      ::umount2(folder_.c_str(), MNT_DETACH);
    }
  }
  bool mounted() const { return mounted_; }
  std::string why_not() const { return std::strerror(error_); }
  // Remounts the same tmpfs read-only with the same options; files written before stay readable,
  // while creating or replacing any file there fails.
  bool MakeReadOnly() {
    return ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, options_) == 0;
  }

 private:
  std::string folder_;
  // The pointer is kept, not a copy, for the remount; the callers pass string literals, which last
  // for the whole run.
  const char* options_;
  bool mounted_;
  int error_;
};

// The file layer's system calls with one of them made to fail.
enum class Call { kOpenRead, kCreate, kOpenFolder, kRead, kWrite, kFsync, kClose, kRename, kLink };

// One injected failure: the kind of call, which occurrence of that kind fails, and the errno it
// leaves.
struct Fault {
  Call call;
  int nth;  // the failing call among the calls of its kind, from 1
  int err;
};

// The call table's lambdas capture nothing, so the current fault, the count and the trickle switch
// reach them through these globals.
Fault g_fault{};
// Counts only calls of g_fault's kind, from the start of the FaultyCalls scope.
int g_seen = 0;
bool g_trickle = false;  // reads and writes move at most 7 bytes, and every other one is
                         // interrupted before it moves anything

bool Trips(Call call) {
  // Only calls of the fault's kind are counted; for {kFsync, 2, EIO} the first fsync passes, the
  // second fails and later ones pass again. With kNoFault's nth of 0 nothing ever trips, since the
  // count is already 1 at the first read.
  if (call != g_fault.call || ++g_seen != g_fault.nth) {
    return false;
  }
  // errno is set before the lambda returns -1, so the layer sees it exactly as it would after a
  // real failed system call.
  errno = g_fault.err;
  return true;
}

bool Interrupted() {
  // The counter is static and shared by reads and writes for the whole run, and FaultyCalls never
  // resets it; with trickle on, every other read or write is interrupted, so which one comes first
  // depends on earlier tests.
  static int calls = 0;
  if (!g_trickle || ++calls % 2 == 0) {
    return false;
  }
  errno = EINTR;
  return true;
}

// Each entry passes its call through to RealFileSystemCalls unless Trips claims it; the entries
// stand in the order open, read, write, fsync, close, rename, linkat.
const FileSystemCalls kFaultyCalls = {
    [](const char* path, int flags, mode_t mode) {
      // O_TMPFILE holds O_DIRECTORY's bit: test it first.
      const Call call = ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) ? Call::kCreate
                        : (flags & O_DIRECTORY)                                 ? Call::kOpenFolder
                                                                                : Call::kOpenRead;
      // A create or an unnamed temporary counts as kCreate, a folder open as kOpenFolder, any
      // other open as kOpenRead, so a fault can pick out one kind of opening.
      return Trips(call) ? -1 : RealFileSystemCalls().open(path, flags, mode);
    },
    [](int fd, void* buffer, size_t size) -> ssize_t {
      // A tripped read fails before Interrupted counts the call, so a fault and trickling can be
      // combined without the fault shifting the interruption pattern.
      if (Trips(Call::kRead) || Interrupted()) {
        return -1;
      }
      // Capping each read at 7 bytes makes the layer loop over short reads; a 4096-byte request
      // then takes hundreds of calls.
      return RealFileSystemCalls().read(fd, buffer, g_trickle ? std::min<size_t>(size, 7) : size);
    },
    [](int fd, const void* buffer, size_t size) -> ssize_t {
      if (Trips(Call::kWrite) || Interrupted()) {
        return -1;
      }
      return RealFileSystemCalls().write(fd, buffer, g_trickle ? std::min<size_t>(size, 7) : size);
    },
    [](int fd) { return Trips(Call::kFsync) ? -1 : RealFileSystemCalls().fsync(fd); },
    [](int fd) {
      const int result = RealFileSystemCalls().close(fd);  // released either way, as Linux does
      // The real close runs first, so the descriptor is freed even when the fault then reports a
      // failure, and the test leaks nothing.
      return Trips(Call::kClose) ? -1 : result;
    },
    [](const char* from, const char* to) {
      // A rename fault leaves both names as they were: the old file keeps its bytes and no
      // temporary gets the target's name.
      return Trips(Call::kRename) ? -1 : RealFileSystemCalls().rename(from, to);
    },
    [](int from_folder, const char* from, int to_folder, const char* to, int flags) {
      // kLink faults hit the linkat step, which the save cases call naming the temporary.
      return Trips(Call::kLink)
                 ? -1
                 : RealFileSystemCalls().linkat(from_folder, from, to_folder, to, flags);
    },
};

// Puts the faulty calls under the file layer for the time of a scope.
class FaultyCalls {
 public:
  // The globals are set before the calls are installed, so no call under the new table sees a
  // stale fault; g_seen restarts so nth counts from this scope.
  explicit FaultyCalls(Fault fault, bool trickle = false) {
    g_fault = fault;
    g_seen = 0;
    g_trickle = trickle;
    // SetFileSystemCalls hands back the table in use, which the destructor puts back.
    previous_ = SetFileSystemCalls(kFaultyCalls);
  }
  ~FaultyCalls() {
    // Running from the destructor, the restore also happens when an ASSERT ends the test early, so
    // the next test gets the real calls and no trickling.
    SetFileSystemCalls(previous_);
    g_trickle = false;
  }

 private:
  FileSystemCalls previous_;
};

// kRead with nth 0 never trips, so it serves where only trickling is wanted.
constexpr Fault kNoFault{Call::kRead, 0, 0};

// ---------------------------------------------------------------------------------------------
// Messages

TEST(FileErrorMessageTest, EachCauseHasItsMessageWithThePath) {
  // A path with a space and a folder part, so each message must carry the path whole and
  // unaltered.
  const std::string path = "/home/u/My Files/a.txt";
  const struct {
    FileError cause;
    std::string message;
  } cases[] = {
      {FileError::kNone, "No error occurred."},
      {FileError::kGeneric, "An unknown error occurred while accessing " + path + "."},
      {FileError::kFileNotFound, path + " was not found."},
      {FileError::kBadPath, path + " contains an invalid path."},
      {FileError::kTooManyOpenFiles,
       path + " could not be opened because there are too many open files."},
      {FileError::kAccessDenied, "Access to " + path + " was denied."},
      {FileError::kInvalidFile, "An invalid file handle was associated with " + path + "."},
      {FileError::kHardIO, "A hardware I/O error was reported while accessing " + path + "."},
      {FileError::kSharingViolation, "A sharing violation occurred while accessing " + path + "."},
      {FileError::kLockViolation, "A locking violation occurred while accessing " + path + "."},
      {FileError::kDiskFull, "Disk full while accessing " + path + "."},
      {FileError::kTooLarge, path + " is too large: a text may hold at most 1 GiB."},
      {FileError::kIsFolder, path + " is a folder, not a text file."},
      {FileError::kFolderNotWritable,
       path + " cannot be saved: its folder /home/u/My Files does not let this program make a new "
              "file there, which a safe save needs. Save the text in another folder with Save As."},
  };
  // Every FileError value appears once, so a cause added without a message, or a changed message,
  // fails here.
  for (const auto& c : cases) {
    EXPECT_EQ(FileErrorMessage(c.cause, path), c.message);
  }
  // For /a.txt the folder is the root: 38 characters reach the '/' and the 'd' of 'does' after it,
  // proving the root is named as '/' and not as an empty folder name.
  EXPECT_EQ(FileErrorMessage(FileError::kFolderNotWritable, "/a.txt").substr(0, 38),
            "/a.txt cannot be saved: its folder / d");
}

TEST(FileErrorMessageTest, MarkInsideThePathIsNotReplaced) {
  // A '%' followed by a digit stays as written, so the message is not built by replacing marks
  // inside the path.
  EXPECT_EQ(FileErrorMessage(FileError::kFileNotFound, "/tmp/100%1.txt"),
            "/tmp/100%1.txt was not found.");
}

// ---------------------------------------------------------------------------------------------
// The line reader

TEST_F(TextFileTest, ReaderBuildsCrLfLinesFromFileBytes) {
  // 129 bytes is one more than the 128-byte pieces the case names refer to, and the 100 KB line is
  // far longer, so lines crossing piece ends are covered.
  const std::string long_line(129, 'a');
  const std::string huge_line(100 * 1024, 'b');
  // The cases lay out the reader's rules: each line ends in CR LF, an LF or CR LF ends a line, a
  // CR not before an LF stays text, the first 0x1A ends the file, NULs are dropped, and an open
  // last line gets its CR LF.
  const struct {
    const char* name;
    std::string bytes;
    std::string text;
  } cases[] = {
      {"empty file", "", ""},
      {"LF", "A\nB\n", "A\r\nB\r\n"},
      {"CR LF", "A\r\nB\r\n", "A\r\nB\r\n"},
      {"LF and CR LF mixed", "A\nB\r\nC\n", "A\r\nB\r\nC\r\n"},
      {"last line without line end", "A\r\nB", "A\r\nB\r\n"},
      {"no empty line after the final line end", "A\r\nB\r\n", "A\r\nB\r\n"},
      {"empty line kept", "A\r\n\r\n", "A\r\n\r\n"},
      {"only line ends", "\r\n\n", "\r\n\r\n"},
      {"lone CR is text", "A\rB\rC\r", "A\rB\rC\r\r\n"},
      {"CR before CR LF is text", "A\r\r\nB", "A\r\r\nB\r\n"},
      {"0x1A ends the file", "A\r\nB\x1A C\r\nD\r\n", "A\r\nB\r\n"},
      {"0x1A first",
       "\x1A"
       "A\r\n",
       ""},
      {"CR cut from its LF by 0x1A", "A\r\x1A\n", "A\r\r\n"},
      {"NUL dropped, rest of line kept", "AB\0CD\r\nE"s, "ABCD\r\nE\r\n"},
      {"NUL ending a 128-byte piece", std::string(127, 'x') + '\0' + std::string(200, 'y') + "\n",
       std::string(127, 'x') + std::string(200, 'y') + "\r\n"},
      {"line longer than 128 bytes", long_line, long_line + "\r\n"},
      {"100 KB line", huge_line + "\r\nZ", huge_line + "\r\nZ\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Path("in.txt"), c.bytes);
    // The text starts as "stale" so the check proves a read replaces the text rather than
    // appending to it.
    std::string text = "stale";
    ASSERT_EQ(ReadTextFile(Path("in.txt"), text), FileError::kNone);
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(TextFileTest, OpenThenSaveKeepsCrLfFilesByteForByte) {
  // These files already end their lines in CR LF, so reading changes nothing, and trail bytes of
  // 0x5C, escape sequences and bytes that are no valid Shift-JIS must come back byte for byte, as
  // the layer does no decoding.
  const struct {
    const char* name;
    std::string bytes;
  } fixtures[] = {
      // 日本語 / 表示 (trail byte 0x5C) / ソフト (0x5C, 0x74) / half-width kana / ASCII
      {"Shift-JIS",
       "\x93\xfa\x96\x7b\x8c\xea\r\n\x95\x5c\x8e\xa6\r\n\x83\x5c\x83\x74\x83\x67\r\n"
       "\xb1\xb2\xb3 abc\r\n"},
      {"ISO-2022-JP", "\x1b$B$3$s$K$A$O\x1b(B\r\n\x1b$B4A;z\x1b(B ok\r\n\r\n"},
      {"not valid Shift-JIS", "\x80\xa0\xfd\xfe\xff\r\n\x81\r\n\x82\x20\x9f\r\n\xe0\r\n"},
  };
  for (const auto& f : fixtures) {
    SCOPED_TRACE(f.name);
    const std::string path = Path("round.txt");
    WriteBytes(path, f.bytes);
    std::string text;
    ASSERT_EQ(ReadTextFile(path, text), FileError::kNone);
    // The text is saved exactly as read; the only conversions a read makes are line ends, 0x1A and
    // NUL, none of which these fixtures need.
    ASSERT_EQ(WriteTextFile(path, text), FileError::kNone);
    EXPECT_EQ(ReadBytes(path), f.bytes);
  }
}

TEST_F(TextFileTest, ReadsAndWritesWholeThroughShortAndInterruptedCalls) {
  std::string bytes;
  // About 30 KB in 2000 lines, so at 7 bytes a call the save and the read each take thousands of
  // calls, half of them interrupted.
  for (int i = 0; i < 2000; ++i) {
    bytes += "line " + std::to_string(i) + " \x82\xa0\r\n";
  }
  const std::string path = Path("big.txt");
  std::string text;
  {
    // Both the save and the read run under trickling, so each has to retry EINTR and go on after
    // short counts to get every byte through.
    FaultyCalls trickle(kNoFault, /*trickle=*/true);
    ASSERT_EQ(WriteTextFile(path, bytes), FileError::kNone);
    ASSERT_EQ(ReadTextFile(path, text), FileError::kNone);
  }
  // Checked after the scope with the real calls back, so the check itself does not trickle.
  EXPECT_EQ(ReadBytes(path), bytes);
  EXPECT_EQ(text, bytes);
}

// ---------------------------------------------------------------------------------------------
// Reading: failures

TEST_F(TextFileTest, ReadFailuresLeaveTheTextAlone) {
  WriteBytes(Path("file.txt"), "x");
  fs::create_directory(Path("folder"));
  const struct {
    const char* name;
    std::string path;
    FileError cause;
  } cases[] = {
      {"missing file", Path("missing.txt"), FileError::kFileNotFound},
      {"missing folder", Path("nowhere/a.txt"), FileError::kBadPath},
      {"a file as a folder", Path("file.txt/a.txt"), FileError::kBadPath},
      {"a folder as the file", Path("folder"), FileError::kIsFolder},
      {"dangling link", Path("dangling"), FileError::kFileNotFound},
  };
  // The link points at a name that is never made; it is created after the case table, which only
  // holds its path.
  fs::create_symlink("gone.txt", Path("dangling"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // "keep" shows that a failed read leaves the caller's text as it was rather than empty or
    // half-filled.
    std::string text = "keep";
    EXPECT_EQ(ReadTextFile(c.path, text), c.cause);
    EXPECT_EQ(text, "keep");
  }
}

TEST_F(TextFileTest, SystemFailuresWhileReadingLeaveTheTextAlone) {
  WriteBytes(Path("file.txt"), "abc\r\n");
  // An open failure maps by errno (EBUSY to a sharing violation, EIO to a hardware error, EAGAIN
  // to a lock violation), while any failed read gives kGeneric whatever its errno.
  const struct {
    const char* name;
    Fault fault;
    FileError cause;
  } cases[] = {
      {"open: file in use", {Call::kOpenRead, 1, EBUSY}, FileError::kSharingViolation},
      {"open: device error", {Call::kOpenRead, 1, EIO}, FileError::kHardIO},
      {"open: locked", {Call::kOpenRead, 1, EAGAIN}, FileError::kLockViolation},
      {"read: device error", {Call::kRead, 1, EIO}, FileError::kGeneric},
      {"read: out of space", {Call::kRead, 1, ENOSPC}, FileError::kGeneric},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FaultyCalls faulty(c.fault);
    std::string text = "keep";
    EXPECT_EQ(ReadTextFile(Path("file.txt"), text), c.cause);
    EXPECT_EQ(text, "keep");
  }
}

// ---------------------------------------------------------------------------------------------
// Writing

TEST_F(TextFileTest, WritesBytesUnchangedAndLeavesNoTemporaryFile) {
  // NUL, 0x1A, a lone CR, a bare LF and a lead byte at the end: writing does none of the reader's
  // conversions and stores the bytes as given.
  const std::string bytes = "a\0b\x1a\rc\n\x81"s;
  ASSERT_EQ(WriteTextFile(Path("new.txt"), bytes), FileError::kNone);
  EXPECT_EQ(ReadBytes(Path("new.txt")), bytes);
  // An empty text replaces the file with an empty one rather than leaving the old bytes.
  ASSERT_EQ(WriteTextFile(Path("new.txt"), ""), FileError::kNone);
  EXPECT_EQ(ReadBytes(Path("new.txt")), "");
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"new.txt"});
}

TEST_F(TextFileTest, NewFileGetsTheUmaskModeAndOldFileKeepsItsMode) {
  // A 027 umask clears group write and every bit for others, so the new file ends at 0640; the old
  // mask is restored before the ASSERT so a failed save cannot leave it changed for later tests.
  const mode_t old_mask = ::umask(027);
  const FileError created = WriteTextFile(Path("new.txt"), "x");
  ::umask(old_mask);
  ASSERT_EQ(created, FileError::kNone);
  EXPECT_EQ(ModeOf(Path("new.txt")), 0640u);

  WriteBytes(Path("old.txt"), "old");
  // 0604 is a mode no create would give, so keeping it shows the replacement takes over the old
  // file's mode rather than the umask.
  ASSERT_EQ(::chmod(Path("old.txt").c_str(), 0604), 0);
  ASSERT_EQ(WriteTextFile(Path("old.txt"), "new"), FileError::kNone);
  EXPECT_EQ(ModeOf(Path("old.txt")), 0604u);
  EXPECT_EQ(ReadBytes(Path("old.txt")), "new");
}

TEST_F(TextFileTest, OldFileKeepsItsOwner) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "giving a file another owner needs root";
  }
  WriteBytes(Path("old.txt"), "old");
  // Arbitrary ids with no user behind them; the save must give the replacement the old owner and
  // group, which only root can set, hence the skip.
  ASSERT_EQ(::chown(Path("old.txt").c_str(), 4321, 4322), 0);
  ASSERT_EQ(WriteTextFile(Path("old.txt"), "new"), FileError::kNone);
  struct stat st {};
  ASSERT_EQ(::stat(Path("old.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4322u);
}

TEST_F(TextFileTest, WritesThroughSymbolicLinksToTheirFinalTarget) {
  fs::create_directory(Path("sub"));
  WriteBytes(Path("sub/real.txt"), "old");
  ASSERT_EQ(::chmod(Path("sub/real.txt").c_str(), 0640), 0);
  // link1 is relative and link2 absolute, pointing at link1, so the save has to follow a chain of
  // links of both kinds to reach sub/real.txt.
  fs::create_symlink("sub/real.txt", Path("link1"));
  fs::create_symlink(Path("link1"), Path("link2"));  // absolute, to a link

  ASSERT_EQ(WriteTextFile(Path("link2"), "new"), FileError::kNone);
  EXPECT_EQ(ReadBytes(Path("sub/real.txt")), "new");
  EXPECT_EQ(ModeOf(Path("sub/real.txt")), 0640u);
  EXPECT_EQ(fs::read_symlink(Path("link1")), "sub/real.txt");
  EXPECT_EQ(fs::read_symlink(Path("link2")), Path("link1"));
  // The temporary goes to the target's own folder and leaves nothing there or beside the links,
  // and both links stay links with their old contents.
  EXPECT_EQ(Entries(Path("sub")), std::set<std::string>{"real.txt"});
  EXPECT_EQ(Entries(dir_), (std::set<std::string>{"link1", "link2", "sub"}));
}

TEST_F(TextFileTest, DanglingLinkCreatesItsTargetAndLinkLoopIsABadPath) {
  fs::create_symlink("made.txt", Path("dangling"));
  // A save through a dangling link creates the file the link names, relative to the link's folder,
  // and keeps the link.
  ASSERT_EQ(WriteTextFile(Path("dangling"), "new"), FileError::kNone);
  EXPECT_TRUE(fs::is_symlink(Path("dangling")));
  EXPECT_EQ(ReadBytes(Path("made.txt")), "new");

  fs::create_symlink("loop2", Path("loop1"));
  fs::create_symlink("loop1", Path("loop2"));
  // A loop of links is a bad path, and the save creates nothing at either name.
  EXPECT_EQ(WriteTextFile(Path("loop1"), "new"), FileError::kBadPath);
  EXPECT_EQ(Entries(dir_), (std::set<std::string>{"dangling", "made.txt", "loop1", "loop2"}));
}

// ---------------------------------------------------------------------------------------------
// Writing: failures, each leaving the old file as it was

TEST_F(TextFileTest, PathFailuresChangeNothing) {
  WriteBytes(Path("old.txt"), "old");
  fs::create_directory(Path("folder"));
  // A FIFO made here rather than a SilentFifo: the save has to refuse it without opening it for
  // writing, which would otherwise wait for a reader.
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0666), 0);
  const struct {
    const char* name;
    std::string path;
    FileError cause;
  } cases[] = {
      {"missing folder", Path("nowhere/a.txt"), FileError::kBadPath},
      {"a file as a folder", Path("old.txt/a.txt"), FileError::kBadPath},
      {"a folder as the file", Path("folder"), FileError::kIsFolder},
      {"a folder named with a slash", Path("folder/"), FileError::kIsFolder},
      {"empty path", "", FileError::kBadPath},
      {"a pipe as the file", Path("pipe"), FileError::kAccessDenied},
  };
  // Each failed save must leave old.txt, the folder's names, the empty subfolder and the pipe
  // exactly as they were.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WriteTextFile(c.path, "new"), c.cause);
    EXPECT_EQ(ReadBytes(Path("old.txt")), "old");
    EXPECT_EQ(Entries(dir_), (std::set<std::string>{"folder", "old.txt", "pipe"}));
    EXPECT_TRUE(Entries(Path("folder")).empty());
    EXPECT_TRUE(fs::is_fifo(Path("pipe")));
  }
}

TEST_F(TextFileTest, ReadOnlyFileIsNotWrittenEvenByRoot) {
  WriteBytes(Path("old.txt"), "old");
  // Expected even when the tests run as root, whom the system's permission checks do not stop; the
  // mode stays 0444 and no temporary remains.
  ASSERT_EQ(::chmod(Path("old.txt").c_str(), 0444), 0);
  EXPECT_EQ(WriteTextFile(Path("old.txt"), "new"), FileError::kAccessDenied);
  EXPECT_EQ(ReadBytes(Path("old.txt")), "old");
  EXPECT_EQ(ModeOf(Path("old.txt")), 0444u);
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"old.txt"});
}

TEST_F(TextFileTest, ReadOnlyFolderIsNotWrittenEvenByRoot) {
  fs::create_directory(Path("ro"));
  WriteBytes(Path("ro/old.txt"), "old");
  ASSERT_EQ(::chmod(Path("ro").c_str(), 0555), 0);
  // The file itself may be written: the folder is what stops the save, and says so.
  EXPECT_EQ(WriteTextFile(Path("ro/old.txt"), "new"), FileError::kFolderNotWritable);
  EXPECT_EQ(WriteTextFile(Path("ro/new.txt"), "new"), FileError::kAccessDenied);
  EXPECT_EQ(ReadBytes(Path("ro/old.txt")), "old");
  EXPECT_EQ(Entries(Path("ro")), std::set<std::string>{"old.txt"});
}

TEST_F(TextFileTest, ReadOnlyMountIsNotWritten) {
  const std::string mnt = Path("mnt");
  fs::create_directory(mnt);
  // 64 KiB is enough for the small files here and far too small for the 256 KiB text of the
  // full-disk test.
  Tmpfs tmpfs(mnt, "size=64k");
  if (!tmpfs.mounted()) {
    Note("tmpfs cannot be mounted here (" + tmpfs.why_not() +
         "); a read-only mount is made through the file-system seam instead");
    WriteBytes(Path("old.txt"), "old");
    // Without a mount, the first create fails with EROFS, as it would on a read-only mount, and
    // must map to kAccessDenied.
    FaultyCalls faulty({Call::kCreate, 1, EROFS});
    EXPECT_EQ(WriteTextFile(Path("old.txt"), "new"), FileError::kAccessDenied);
    EXPECT_EQ(ReadBytes(Path("old.txt")), "old");
    EXPECT_EQ(Entries(dir_), (std::set<std::string>{"mnt", "old.txt"}));
    return;
  }
  WriteBytes(mnt + "/old.txt", "old");
  ASSERT_TRUE(tmpfs.MakeReadOnly()) << std::strerror(errno);
  EXPECT_EQ(WriteTextFile(mnt + "/old.txt", "new"), FileError::kAccessDenied);
  EXPECT_EQ(WriteTextFile(mnt + "/new.txt", "new"), FileError::kAccessDenied);
  EXPECT_EQ(ReadBytes(mnt + "/old.txt"), "old");
  EXPECT_EQ(Entries(mnt), std::set<std::string>{"old.txt"});
}

TEST_F(TextFileTest, FullDiskKeepsTheOldFile) {
  const std::string mnt = Path("mnt");
  fs::create_directory(mnt);
  Tmpfs tmpfs(mnt, "size=64k");
  // 256 KiB cannot fit in a 64 KiB tmpfs, so the real write runs out of space partway.
  const std::string big(256 * 1024, 'z');
  if (!tmpfs.mounted()) {
    Note("tmpfs cannot be mounted here (" + tmpfs.why_not() +
         "); a full disk is made through the file-system seam instead");
    WriteBytes(Path("old.txt"), "old");
    // Without a mount, the first write fails with ENOSPC, which must surface as kDiskFull.
    FaultyCalls faulty({Call::kWrite, 1, ENOSPC});
    EXPECT_EQ(WriteTextFile(Path("old.txt"), big), FileError::kDiskFull);
    EXPECT_EQ(ReadBytes(Path("old.txt")), "old");
    EXPECT_EQ(Entries(dir_), (std::set<std::string>{"mnt", "old.txt"}));
    return;
  }
  WriteBytes(mnt + "/old.txt", "old");
  // The failed save must remove its partial temporary and keep the three old bytes as they were.
  EXPECT_EQ(WriteTextFile(mnt + "/old.txt", big), FileError::kDiskFull);
  EXPECT_EQ(ReadBytes(mnt + "/old.txt"), "old");
  EXPECT_EQ(Entries(mnt), std::set<std::string>{"old.txt"});
  // The partial temporary file is gone, so its space is free again.
  EXPECT_EQ(WriteTextFile(mnt + "/old.txt", std::string(32 * 1024, 'y')), FileError::kNone);
}

TEST_F(TextFileTest, TooManyOpenFiles) {
  WriteBytes(Path("old.txt"), "old");
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit low = saved;
  // Lowering only the soft limit to 64 keeps the hard limit, so the saved limit can be set back
  // later.
  low.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> hogs;
  // Duplicates standard input until the limit is reached, so every open the layer tries fails with
  // EMFILE.
  for (int fd; (fd = ::dup(STDIN_FILENO)) >= 0;) {
    hogs.push_back(fd);
  }

  std::string text = "keep";
  // Results are kept in variables and checked only after the descriptors are freed and the limit
  // restored, so no check runs while the process holds no free descriptor.
  const FileError read = ReadTextFile(Path("old.txt"), text);
  const FileError written = WriteTextFile(Path("old.txt"), "new");

  for (const int fd : hogs) {
    ::close(fd);
  }
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
  EXPECT_EQ(read, FileError::kTooManyOpenFiles);
  EXPECT_EQ(text, "keep");
  EXPECT_EQ(written, FileError::kTooManyOpenFiles);
  EXPECT_EQ(ReadBytes(Path("old.txt")), "old");
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"old.txt"});
}

TEST_F(TextFileTest, SystemFailuresWhileSavingKeepTheOldFile) {
  // Causes map by step: any failure while writing, flushing or closing the temporary counts as a
  // full disk, a rename maps by errno, and naming the temporary maps ENOSPC and EACCES. Every case
  // must keep the old file's bytes and mode 0600 and leave no temporary.
  const struct {
    const char* name;
    Fault fault;
    FileError cause;
  } cases[] = {
      {"create: out of inodes", {Call::kCreate, 1, ENOSPC}, FileError::kDiskFull},
      {"create: device error", {Call::kCreate, 1, EIO}, FileError::kHardIO},
      {"write: device error", {Call::kWrite, 1, EIO}, FileError::kDiskFull},
      {"write: quota", {Call::kWrite, 1, EDQUOT}, FileError::kDiskFull},
      {"fsync: device error", {Call::kFsync, 1, EIO}, FileError::kDiskFull},
      {"close: delayed write failed", {Call::kClose, 1, EIO}, FileError::kDiskFull},
      {"rename: target busy", {Call::kRename, 1, EBUSY}, FileError::kSharingViolation},
      {"rename: denied", {Call::kRename, 1, EPERM}, FileError::kAccessDenied},
      {"rename: other", {Call::kRename, 1, EXDEV}, FileError::kGeneric},
      {"naming the temporary: out of space", {Call::kLink, 1, ENOSPC}, FileError::kDiskFull},
      {"naming the temporary: denied", {Call::kLink, 1, EACCES}, FileError::kAccessDenied},
  };
  // Written once outside the loop, since each failing save has to leave it as it was for the next
  // case.
  WriteBytes(Path("old.txt"), "old\r\n");
  ASSERT_EQ(::chmod(Path("old.txt").c_str(), 0600), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FaultyCalls faulty(c.fault);
    EXPECT_EQ(WriteTextFile(Path("old.txt"), "new\r\n"), c.cause);
    EXPECT_EQ(ReadBytes(Path("old.txt")), "old\r\n");
    EXPECT_EQ(ModeOf(Path("old.txt")), 0600u);
    EXPECT_EQ(Entries(dir_), std::set<std::string>{"old.txt"});
  }
}

TEST_F(TextFileTest, FailedFolderFlushIsReportedAfterTheFileIsReplaced) {
  WriteBytes(Path("old.txt"), "old");
  FaultyCalls faulty({Call::kFsync, 2, EIO});  // the first flush is the file's, the second the
                                               // folder's
  EXPECT_EQ(WriteTextFile(Path("old.txt"), "new"), FileError::kDiskFull);
  EXPECT_EQ(ReadBytes(Path("old.txt")), "new");
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"old.txt"});
}

// ---------------------------------------------------------------------------------------------
// What is not a text file, and texts too large to hold

TEST_F(TextFileTest, PipesSocketsAndDevicesAreRefusedAtOnce) {
  // The FIFO has a writer that never writes, so an open or read of it would block;
  // ReadWithinSeconds turns such a hang into a failure instead of a stuck run.
  SilentFifo fifo(Path("fifo"));
  ASSERT_TRUE(fifo.ready());
  BoundSocket socket(Path("socket"));
  ASSERT_TRUE(socket.bound());
  fs::create_symlink(Path("fifo"), Path("link-to-fifo"));
  // A FIFO, a link to it, a socket, an endless device and an empty device are all refused with
  // kAccessDenied, and the text keeps its value.
  for (const std::string& path :
       {Path("fifo"), Path("link-to-fifo"), Path("socket"), "/dev/zero"s, "/dev/null"s}) {
    SCOPED_TRACE(path);
    std::string text = "keep";
    EXPECT_EQ(ReadWithinSeconds(fifo, [&] { return ReadTextFile(path, text); }),
              FileError::kAccessDenied);
    EXPECT_EQ(text, "keep");
  }
}

TEST_F(TextFileTest, TextOverTheLimitIsRefusedWithItsOwnMessage) {
  const std::string sparse = Path("sparse.txt");
  { std::ofstream(sparse).put('x'); }
  // A sparse file takes no disk space, so a 1 TiB size can be tested anywhere.
  fs::resize_file(sparse, uintmax_t(1) << 40);  // 1 TiB, no block of it on the disk
  std::string text = "keep";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ReadTextFile(sparse, text), FileError::kTooLarge);
  EXPECT_EQ(ReadFileBytes(sparse, text), FileError::kTooLarge);
  // Under a second for a 1 TiB file shows the refusal comes from the size before any reading.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(text, "keep");
  EXPECT_EQ(FileErrorMessage(FileError::kTooLarge, "/a.txt"),
            "/a.txt is too large: a text may hold at most 1 GiB.");
  EXPECT_EQ(kMaxTextBytes, size_t(1) << 30);

  // The limit itself is allowed, one byte more is not.
  WriteBytes(Path("ten.txt"), "0123456789");
  std::string bytes;
  // The optional limit is inclusive: the 10-byte file fails with a limit of 9 and passes with 10,
  // and the failed read leaves bytes empty as it was.
  EXPECT_EQ(ReadFileBytes(Path("ten.txt"), bytes, 9), FileError::kTooLarge);
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(ReadFileBytes(Path("ten.txt"), bytes, 10), FileError::kNone);
  EXPECT_EQ(bytes, "0123456789");
}

TEST_F(TextFileTest, EndlessStreamStopsAtTheLimit) {
  const int zero = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(zero, 0);
  std::string bytes = "keep";
  // /dev/zero never ends, so the read has to stop on its own once more than 1 MiB has come in, and
  // leave bytes as it was.
  EXPECT_EQ(ReadStream(zero, bytes, 1 << 20), FileError::kTooLarge);
  EXPECT_EQ(bytes, "keep");
  ::close(zero);

  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  ASSERT_EQ(::write(pipe_fds[1], "abc", 3), 3);
  ::close(pipe_fds[1]);
  // Exactly 3 bytes fit a limit of 3; the write end is closed, so the read sees the end of the
  // pipe after them.
  EXPECT_EQ(ReadStream(pipe_fds[0], bytes, 3), FileError::kNone);
  EXPECT_EQ(bytes, "abc");
  ::close(pipe_fds[0]);
}

// A number from /proc/self/status, in kB.
long StatusKb(const char* key) {
  // Scans word by word for the key with its colon and reads the number after it; -1 when the key
  // is missing.
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == key) {
      long kb = 0;
      status >> kb;
      return kb;
    }
  }
  return -1;
}

// How far read raises the peak of resident memory above what the process held before, in
// kB, measured in a child process so that nothing else counts.
long PeakGrowthKb(const std::function<void()>& read) {
  // The child measures so that the parent's own heap and earlier tests do not count; writing 5 to
  // clear_refs resets VmHWM to the current resident size, so the peak after read, minus the VmRSS
  // before it, is what read added.
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) {
    return -1;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const long before = StatusKb("VmRSS:");
    read();
    const long growth = StatusKb("VmHWM:") - before;
    // The growth goes back to the parent as a raw long through the pipe, since the child ends with
    // _exit and shares nothing else.
    [[maybe_unused]] const ssize_t n = ::write(pipe_fds[1], &growth, sizeof growth);
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  long growth = -1;
  // Any short read, such as a child that died before writing, gives -1, which fails every bound of
  // the checks.
  if (::read(pipe_fds[0], &growth, sizeof growth) != sizeof growth) {
    growth = -1;
  }
  ::close(pipe_fds[0]);
  ::waitpid(child, nullptr, 0);
  return growth;
}

TEST_F(TextFileTest, ReadingTakesAboutTheFileSizeOfMemory) {
  constexpr long kSizeKb = 64 * 1024;
  std::string line(63, 'a');
  line += '\n';  // LF line ends: the text grows by a CR a line
  std::string bytes;
  // 64-byte lines up to 64 MiB make about 1,048,576 lines, so the converted text is 1 MiB larger
  // than the file, about 66,560 KB.
  while (bytes.size() < size_t(kSizeKb) * 1024) {
    bytes += line;
  }
  WriteBytes(Path("big.txt"), bytes);
  bytes = std::string();

  const long raw = PeakGrowthKb([&] {
    std::string read;
    ReadFileBytes(Path("big.txt"), read);
  });
  const long text = PeakGrowthKb([&] {
    std::string read;
    ReadTextFile(Path("big.txt"), read);
  });
  // The bounds are 58,982 KB and 85,196 KB: the raw read holds about the file once. A text read
  // holding the file bytes and the 65 MiB text together would peak near 132,096 KB, so it has to
  // stay under the same upper bound.
  EXPECT_GT(raw, kSizeKb * 9 / 10);
  EXPECT_LT(raw, kSizeKb * 13 / 10);
  EXPECT_LT(text, kSizeKb * 13 / 10);
}

// ---------------------------------------------------------------------------------------------
// Full paths

// Changes the working folder for the time of a scope.
class WorkingFolder {
 public:
  // The destructor goes back to the old folder, so a failing check cannot leave later tests
  // resolving against the temporary one.
  explicit WorkingFolder(const std::string& folder) : old_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~WorkingFolder() { fs::current_path(old_); }

 private:
  fs::path old_;
};

TEST_F(TextFileTest, FullPathResolvesAsTheSystemDoes) {
  // link/.. is real, where the link points into real/sub; read as text it would be the
  // folder of the link itself.
  fs::create_directories(Path("real/sub"));
  fs::create_symlink(Path("real/sub"), Path("link"));
  // Canonical, because ResolvedPath returns fully resolved folders and the temporary folder's own
  // path may pass through a link.
  const std::string real = fs::canonical(dir_).string() + "/real";
  const std::string top = fs::canonical(dir_).string();
  const struct {
    std::string path;
    std::string full;
  } cases[] = {
      {Path("link/../f.txt"), real + "/f.txt"},
      {Path("link/f.txt"), real + "/sub/f.txt"},
      {Path("real/./sub//f.txt"), real + "/sub/f.txt"},
      {Path("link/.."), real},
      {Path("real/sub/"), real + "/sub/"},
      // A folder that does not exist is left for the opening to report.
      {Path("missing/../f.txt"), Path("missing/../f.txt")},
      {"rel/f.txt", top + "/rel/f.txt"},
      {"f.txt", top + "/f.txt"},
      {"", ""},
  };
  // rel exists but rel/f.txt does not; only the folders have to exist for a path to resolve.
  fs::create_directory(Path("rel"));
  // Set after the table is built, so the relative cases resolve against the test folder while the
  // others already hold absolute paths.
  WorkingFolder inside(dir_);
  for (const auto& c : cases) {
    EXPECT_EQ(ResolvedPath(c.path), c.full) << c.path;
  }
}

// ---------------------------------------------------------------------------------------------
// Line ends, versions and what a save keeps of the old file

TEST_F(TextFileTest, FilesKeepTheirLineEndsThroughReadAndWrite) {
  // The first line end decides; a file with no line end at all counts as CR LF, a lone CR is no
  // line end, and an LF after 0x1A does not count. Writing then turns every line end of the CR LF
  // text into the file's kind.
  const struct {
    const char* name;
    std::string bytes;
    LineEnds ends;
    std::string written;
  } cases[] = {
      {"LF", "A\nB\n", LineEnds::kLf, "A\nB\n"},
      {"CR LF", "A\r\nB\r\n", LineEnds::kCrLf, "A\r\nB\r\n"},
      {"LF, last line open", "A\nB", LineEnds::kLf, "A\nB\n"},
      {"mixed, LF first", "A\nB\r\nC\n", LineEnds::kLf, "A\nB\nC\n"},
      {"mixed, CR LF first", "A\r\nB\nC\n", LineEnds::kCrLf, "A\r\nB\r\nC\r\n"},
      {"one line, no line end", "A", LineEnds::kCrLf, "A\r\n"},
      {"empty", "", LineEnds::kCrLf, ""},
      {"empty first line", "\nA\n", LineEnds::kLf, "\nA\n"},
      {"lone CR stays text", "A\rB\r\nC\n", LineEnds::kCrLf, "A\rB\r\nC\r\n"},
      {"lone CR in an LF file", "A\rB\nC\n", LineEnds::kLf, "A\rB\nC\n"},
      {"an LF after 0x1A is no line end", "A\x1A\n", LineEnds::kCrLf, "A\r\n"},
      {"Shift-JIS (trail 0x5C) with LF", "\x95\x5c\x8e\xa6\n\x82\xa0\n", LineEnds::kLf,
       "\x95\x5c\x8e\xa6\n\x82\xa0\n"},
      {"UTF-8 with LF", "\xe3\x81\x82\n\xe6\x97\xa5\n", LineEnds::kLf,
       "\xe3\x81\x82\n\xe6\x97\xa5\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LineEndsOf(c.bytes), c.ends);
    WriteBytes(Path("ends.txt"), c.bytes);
    std::string text;
    TextFileInfo info;
    // Starts at the opposite kind, so the check proves ReadTextFile sets line_ends rather than
    // leaving it alone.
    info.line_ends = c.ends == LineEnds::kLf ? LineEnds::kCrLf : LineEnds::kLf;
    ASSERT_EQ(ReadTextFile(Path("ends.txt"), text, &info), FileError::kNone);
    EXPECT_EQ(info.line_ends, c.ends);
    ASSERT_EQ(WriteTextFile(Path("ends.txt"), FileBytesWithLineEnds(text, info.line_ends)),
              FileError::kNone);
    EXPECT_EQ(ReadBytes(Path("ends.txt")), c.written);
  }
}

TEST_F(TextFileTest, VersionTellsAnotherWriterFromTheLastReadOrWrite) {
  const std::string path = Path("v.txt");
  WriteBytes(path, "old\n");
  std::string text;
  TextFileInfo info;
  ASSERT_EQ(ReadTextFile(path, text, &info), FileError::kNone);
  EXPECT_TRUE(info.version.exists);
  EXPECT_EQ(VersionOf(path), info.version);

  // Written by this program: the version it reports is the file's.
  FileVersion written;
  ASSERT_EQ(WriteTextFile(path, "new\n", &written), FileError::kNone);
  EXPECT_EQ(VersionOf(path), written);
  EXPECT_NE(written, info.version);

  // Another program writes the same number of bytes within the same second: only the
  // nanoseconds of the time tell.
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  WriteBytes(path, "NEW\n");
  timespec times[2] = {st.st_atim, st.st_mtim};
  // The modulo keeps the nanoseconds in range: 999999999 turns into 0, so the time always changes
  // while the size stays 4 bytes.
  times[1].tv_nsec = (times[1].tv_nsec + 1) % 1000000000;
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_NE(VersionOf(path), written);

  // Replaced by another file with the same size and time: another inode.
  WriteBytes(Path("other.txt"), "new\n");
  // The same modification time and size as the version the program wrote, so only the file's
  // identity can tell the two apart.
  const timespec same[2] = {st.st_atim,
                            {static_cast<time_t>(written.modified_seconds),
                             static_cast<long>(written.modified_nanoseconds)}};
  ASSERT_EQ(::utimensat(AT_FDCWD, Path("other.txt").c_str(), same, 0), 0);
  ASSERT_EQ(::rename(Path("other.txt").c_str(), path.c_str()), 0);
  const FileVersion replaced = VersionOf(path);
  EXPECT_EQ(replaced.size, written.size);
  EXPECT_EQ(replaced.modified_nanoseconds, written.modified_nanoseconds);
  EXPECT_NE(replaced, written);

  ASSERT_EQ(::unlink(path.c_str()), 0);
  // A missing file gives a version with exists false rather than a failure.
  EXPECT_FALSE(VersionOf(path).exists);
}

// The access control list of a file as the kernel stores it: a version, then for each
// entry its tag, permissions and user or group id.
std::string AclBytes(std::initializer_list<std::array<uint32_t, 3>> entries) {
  std::string bytes;
  // Writes value low byte first in size bytes, so put(6, 2) adds 06 00.
  const auto put = [&bytes](uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
      bytes += static_cast<char>(value >> (8 * i) & 0xFF);
  };
  put(2, 4);
  for (const auto& [tag, permissions, id] : entries) {
    put(tag, 2);
    put(permissions, 2);
    put(id, 4);
  }
  return bytes;
}

std::optional<std::string> Attribute(const std::string& path, const char* name) {
  char value[1024];
  // getxattr gives -1 for a missing attribute, or for a value longer than the 1024-byte buffer,
  // and both read as no attribute.
  const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
  if (size < 0)
    return std::nullopt;
  return std::string(value, static_cast<size_t>(size));
}

TEST_F(TextFileTest, SaveKeepsTheAccessControlListAndExtendedAttributes) {
  const std::string path = Path("acl.txt");
  WriteBytes(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  // Like setfacl -m u:daemon:rw: the owner rw, daemon rw, the group r, the mask rw (which the
  // group bits of the mode now show), others nothing.
  constexpr uint32_t kNoId = 0xFFFFFFFF;
  const std::string acl = AclBytes(
      {{0x01, 6, kNoId}, {0x02, 6, 1}, {0x04, 4, kNoId}, {0x10, 6, kNoId}, {0x20, 0, kNoId}});
  if (::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
      ::setxattr(path.c_str(), "user.origin", "kana", 4, 0) != 0) {
    GTEST_SKIP() << "this file system keeps no access control list or user attribute: "
                 << std::strerror(errno);
  }
  // The stored bytes and the mode after setting the list are the baseline the save has to keep.
  const std::optional<std::string> stored = Attribute(path, "system.posix_acl_access");
  ASSERT_TRUE(stored);
  const mode_t mode = ModeOf(path);
  EXPECT_EQ(mode, 0660u);

  // The replacement must carry over the access list, the user attribute and the mode, and leave no
  // temporary.
  ASSERT_EQ(WriteTextFile(path, "new"), FileError::kNone);
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_EQ(Attribute(path, "system.posix_acl_access"), stored);
  EXPECT_EQ(Attribute(path, "user.origin"), "kana");
  EXPECT_EQ(ModeOf(path), mode);
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"acl.txt"});
}

// The user nobody, whom the mode bits stop as they stop any user but root.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// Saves bytes to path as nobody, in a child process; none when the test cannot become
// nobody (it needs root).
std::optional<FileError> SaveAsNobody(const std::string& path, const std::string& bytes) {
  // Only root can take another user's identity, so without it there is nothing to run.
  if (::geteuid() != 0)
    return std::nullopt;
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Supplementary groups and the group go first, since once the user id drops to nobody the
    // process may no longer change them; exit code 255 marks that switch failing.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNoGroup, kNoGroup, kNoGroup) != 0 ||
        ::setresuid(kNobody, kNobody, kNobody) != 0)
      ::_exit(255);
    ::_exit(static_cast<int>(WriteTextFile(path, bytes)));
  }
  int status = 0;
  // No cause when the fork fails, the child ends by a signal or the identity switch failed.
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) == 255)
    return std::nullopt;
  return static_cast<FileError>(WEXITSTATUS(status));
}

TEST_F(TextFileTest, WritableFileInAFolderThatTakesNoNewFileNamesTheFolder) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "becoming another user needs root";
  // The test folder is opened to others so nobody can reach the subfolders at all.
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  fs::create_directory(Path("locked"));
  fs::create_directory(Path("sticky"));
  ASSERT_EQ(::chmod(Path("locked").c_str(), 0755), 0);
  ASSERT_EQ(::chmod(Path("sticky").c_str(), 01777), 0);
  const struct {
    const char* name;
    std::string path;
    uid_t owner;
    FileError cause;
    std::string after;
  } cases[] = {
      {"folder without write permission", Path("locked/shared.txt"), 0,
       FileError::kFolderNotWritable, "old"},
      {"new file there", Path("locked/new.txt"), 0, FileError::kAccessDenied, ""},
      {"sticky folder, another user's file", Path("sticky/theirs.txt"), 0,
       FileError::kFolderNotWritable, "old"},
      {"sticky folder, our own file", Path("sticky/ours.txt"), kNobody, FileError::kNone, "new"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases with an empty after are new files, made by the save itself; the others get a writable
    // file with the given owner.
    if (!c.after.empty()) {
      WriteBytes(c.path, "old");
      ASSERT_EQ(::chmod(c.path.c_str(), 0666), 0);
      ASSERT_EQ(::chown(c.path.c_str(), c.owner, c.owner ? kNoGroup : 0), 0);
    }
    const std::optional<FileError> cause = SaveAsNobody(c.path, "new");
    ASSERT_TRUE(cause) << "the test could not run as nobody";
    EXPECT_EQ(*cause, c.cause);
    if (!c.after.empty()) {
      EXPECT_EQ(ReadBytes(c.path), c.after);
    }
  }
  // Only files the cases made remain; no save left a temporary in either folder.
  EXPECT_EQ(Entries(Path("locked")), std::set<std::string>{"shared.txt"});
  EXPECT_EQ(Entries(Path("sticky")), (std::set<std::string>{"ours.txt", "theirs.txt"}));
}

TEST_F(TextFileTest, SaveKilledHalfwayLeavesNoTemporaryFile) {
  const std::string path = Path("old.txt");
  WriteBytes(path, "old");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    FileSystemCalls calls = RealFileSystemCalls();
    // The child dies at the first write, before any byte of the new text reaches the temporary.
    calls.write = [](int, const void*, size_t) -> ssize_t {
      ::raise(SIGKILL);
      return -1;
    };
    SetFileSystemCalls(calls);
    WriteTextFile(path, "new");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status));
  // Nothing cleans up after a killed process, so an empty listing beside the old file shows the
  // temporary had no name in the folder while it was written.
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"old.txt"});
}

TEST_F(TextFileTest, FileSystemWithoutUnnamedFilesGetsANamedTemporary) {
  WriteBytes(Path("old.txt"), "old");
  ASSERT_EQ(::chmod(Path("old.txt").c_str(), 0604), 0);
  // These are the errors an open of an unnamed temporary can give where the kernel or file system
  // does not support it; each must lead to a named temporary instead.
  for (const int err : {EOPNOTSUPP, EISDIR, EINVAL}) {
    SCOPED_TRACE(std::strerror(err));
    {
      FaultyCalls faulty({Call::kCreate, 1, err});  // only the unnamed file fails
      ASSERT_EQ(WriteTextFile(Path("old.txt"), "new"), FileError::kNone);
    }
    // The named route must give the same outcome as the unnamed one: new bytes, the old 0604 mode
    // and no leftover file.
    EXPECT_EQ(ReadBytes(Path("old.txt")), "new");
    EXPECT_EQ(ModeOf(Path("old.txt")), 0604u);
    EXPECT_EQ(Entries(dir_), std::set<std::string>{"old.txt"});
    // The old bytes are put back so every round starts from the same file.
    WriteBytes(Path("old.txt"), "old");
  }
}

}  // namespace
