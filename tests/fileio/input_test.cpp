// A command's input read a piece at a time: what the filters of tobiuox-cli stand on.
#include "fileio/input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "fileio/system_calls.h"
#include "irregular_files.h"
#include "support/files.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

class InputTest : public testing::Test {
 protected:
  std::string Path(const std::string& name) const { return temp_.Path(name); }

  TempDir temp_{"tobiuox-input"};
};

// Every byte of input, read through a buffer of size bytes; stops at the first failure,
// which goes to cause and err.
std::string ReadAll(Input& input, size_t size, FileError& cause, int& err) {
  std::string all;
  std::string buffer(size, '\0');
  size_t got = 0;
  while ((cause = input.Read(buffer.data(), size, got, err)) == FileError::kNone && got > 0) {
    all.append(buffer, 0, got);
  }
  return all;
}

std::string SomeBytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) {
    bytes[i] = char(i * 7 + i / 251);
  }
  return bytes;
}

// Reads that move at most 5 bytes, every other one interrupted before it moves anything,
// and the read numbered failing_read (from 1; 0 for none) failing with EIO.
int g_read_calls = 0;
int g_failing_read = 0;

ssize_t FlakyRead(int fd, void* buffer, size_t size) {
  ++g_read_calls;
  if (g_read_calls == g_failing_read) {
    errno = EIO;
    return -1;
  }
  if (g_read_calls % 2 == 1) {
    errno = EINTR;
    return -1;
  }
  return RealFileSystemCalls().read(fd, buffer, std::min<size_t>(size, 5));
}

// Puts the flaky reads under the file layer for the time of a scope.
class FlakyReads {
 public:
  explicit FlakyReads(int failing_read) {
    g_read_calls = 0;
    g_failing_read = failing_read;
    FileSystemCalls calls = RealFileSystemCalls();
    calls.read = FlakyRead;
    previous_ = SetFileSystemCalls(calls);
  }
  ~FlakyReads() { SetFileSystemCalls(previous_); }

 private:
  FileSystemCalls previous_;
};

int OpenFileCount() {
  return int(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

TEST_F(InputTest, ReadsAFileInPiecesAndAgainFromItsStart) {
  const std::string bytes = SomeBytes(100000);
  WriteBytes(Path("in.txt"), bytes);
  Input input;
  int err = -1;
  ASSERT_EQ(input.Open(Path("in.txt"), err), FileError::kNone);
  EXPECT_EQ(err, 0);
  FileError cause;
  EXPECT_EQ(ReadAll(input, 4096, cause, err), bytes);
  EXPECT_EQ(cause, FileError::kNone);
  ASSERT_TRUE(input.Rewind());
  EXPECT_EQ(ReadAll(input, 333, cause, err), bytes);
}

TEST_F(InputTest, ShortAndInterruptedReadsGoOnAndAFailedReadSaysItsCode) {
  const std::string bytes = SomeBytes(1000);
  WriteBytes(Path("in.txt"), bytes);
  {
    FlakyReads flaky(0);
    Input input;
    int err = 0;
    ASSERT_EQ(input.Open(Path("in.txt"), err), FileError::kNone);
    FileError cause;
    EXPECT_EQ(ReadAll(input, 64, cause, err), bytes);
    EXPECT_EQ(cause, FileError::kNone);
  }
  FlakyReads flaky(6);  // the third read that would move bytes
  Input input;
  int err = 0;
  ASSERT_EQ(input.Open(Path("in.txt"), err), FileError::kNone);
  FileError cause;
  EXPECT_EQ(ReadAll(input, 64, cause, err), bytes.substr(0, 10));
  EXPECT_EQ(cause, FileError::kGeneric);
  EXPECT_EQ(err, EIO);
}

TEST_F(InputTest, RefusesWhatIsNotARegularFileBeforeReadingAnything) {
  SilentFifo fifo(Path("fifo"));
  ASSERT_TRUE(fifo.ready());
  BoundSocket socket(Path("socket"));
  ASSERT_TRUE(socket.bound());
  fs::create_symlink(Path("fifo"), Path("link-to-fifo"));
  fs::create_directory(Path("folder"));
  WriteBytes(Path("file.txt"), "x");
  const struct {
    std::string path;
    FileError cause;
    int err;
  } cases[] = {
      {Path("fifo"), FileError::kAccessDenied, 0},
      {Path("link-to-fifo"), FileError::kAccessDenied, 0},
      {Path("socket"), FileError::kAccessDenied, 0},
      {"/dev/zero", FileError::kAccessDenied, 0},
      {"/dev/null", FileError::kAccessDenied, 0},
      {Path("folder"), FileError::kIsFolder, EISDIR},
      {Path("missing.txt"), FileError::kFileNotFound, ENOENT},
      {Path("nowhere/a.txt"), FileError::kBadPath, ENOENT},
      {Path("file.txt/a.txt"), FileError::kBadPath, ENOTDIR},
  };
  const int files_before = OpenFileCount();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Input input;
    int err = -1;
    EXPECT_EQ(ReadWithinSeconds(fifo, [&] { return input.Open(c.path, err); }), c.cause);
    EXPECT_EQ(err, c.err);
  }
  EXPECT_EQ(OpenFileCount(), files_before);
}

TEST_F(InputTest, HasNoSizeLimitAndClosesItsFile) {
  // detect reads a file of any size only as far as it needs.
  const std::string sparse = Path("sparse.txt");
  WriteBytes(sparse, "");
  fs::resize_file(sparse, uintmax_t(1) << 40);
  const int files_before = OpenFileCount();
  {
    Input input;
    int err = 0;
    ASSERT_EQ(input.Open(sparse, err), FileError::kNone);
    std::string piece(1 << 16, 'x');
    size_t got = 0;
    ASSERT_EQ(input.Read(piece.data(), piece.size(), got, err), FileError::kNone);
    EXPECT_EQ(got, piece.size());
    EXPECT_EQ(piece, std::string(piece.size(), '\0'));
  }
  EXPECT_EQ(OpenFileCount(), files_before);
}

// Standard input taken from a pipe for the time of a scope.
class PipedStdin {
 public:
  explicit PipedStdin(const std::string& bytes) : saved_(::dup(STDIN_FILENO)) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    EXPECT_EQ(::write(fds[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
    ::close(fds[1]);
    ::dup2(fds[0], STDIN_FILENO);
    ::close(fds[0]);
  }
  ~PipedStdin() {
    ::dup2(saved_, STDIN_FILENO);
    ::close(saved_);
  }

 private:
  int saved_;
};

TEST_F(InputTest, EmptyPathIsStandardInputThatCannotGoBack) {
  PipedStdin in("from a pipe\r\n\x82\xa0");
  {
    Input input;
    int err = -1;
    ASSERT_EQ(input.Open("", err), FileError::kNone);
    EXPECT_EQ(err, 0);
    FileError cause;
    EXPECT_EQ(ReadAll(input, 4, cause, err), "from a pipe\r\n\x82\xa0");
    EXPECT_FALSE(input.Rewind());
  }
  // Standard input is not the input's to close.
  EXPECT_NE(::fcntl(STDIN_FILENO, F_GETFD), -1);
}

}  // namespace
