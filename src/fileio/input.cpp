/*
 * Input reads bytes from the regular file at a path, or from standard input when the path is
 * empty; the destructor closes the descriptor only when OpenRegularFile opened one.
 */
#include "fileio/input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_system.h"

using namespace fileio_internal;

Input::~Input() {
  if (owned_)
    CloseOnce(fd_);
}

FileError Input::Open(const std::string& path, int& err) {
  err = 0;
  if (path.empty()) {
    fd_ = STDIN_FILENO;
    return FileError::kNone;
  }
  struct stat st;
  const FileError cause = OpenRegularFile(path, fd_, st, err);
  owned_ = fd_ >= 0;
  return cause;
}

FileError Input::Read(char* buf, size_t size, size_t& got, int& err) {
  const ssize_t n = ReadRetrying(fd_, buf, size);
  if (n < 0) {
    err = errno;
    return FileErrorFromErrno(err, FileStep::kRead);
  }
  got = size_t(n);
  return FileError::kNone;
}

// Only a regular file can go back to its start, so standard input from a pipe or terminal returns
// false and is not moved.
bool Input::Rewind() {
  struct stat st;
  return ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && ::lseek(fd_, 0, SEEK_SET) == 0;
}
