/*
 * Holds the descriptor that text is read from. An empty path gives standard input; any other path
 * must be a regular file, which Open opens and the destructor closes only when the Input owns it.
 * Call Open, then Read until it gets 0 bytes. Rewind goes back to the start only on a regular
 * file.
 */
#include "input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

Input::~Input() {
  if (owned_)
    ::close(fd_);
}

FileError Input::Open(const std::string& path, int& err) {
  err = 0;
  if (path.empty()) {
    fd_ = STDIN_FILENO;
    return FileError::kNone;
  }
  // Non-blocking, so that opening a pipe cannot wait; only a regular file is read.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) {
    err = errno;
    const FileError cause = FileErrorFromErrno(err, FileStep::kOpen);
    struct stat st;
    // A missing file whose folder part cannot be stat'd, such as "a/b/" of "a/b/c.txt", is
    // reported as a bad path instead.
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    if (cause == FileError::kFileNotFound && ::stat(folder.c_str(), &st) != 0)
      return FileError::kBadPath;
    return cause;
  }
  // Set before the checks below, so a descriptor refused as not regular is still closed.
  owned_ = true;
  struct stat st;
  if (::fstat(fd_, &st) != 0) {
    err = errno;
    return FileErrorFromErrno(err, FileStep::kOpen);
  }
  if (!S_ISREG(st.st_mode)) {
    err = S_ISDIR(st.st_mode) ? EISDIR : 0;
    return FileError::kAccessDenied;
  }
  return FileError::kNone;
}

FileError Input::Read(char* buf, size_t size, size_t& got, int& err) {
  for (;;) {
    const ssize_t n = ::read(fd_, buf, size);
    if (n >= 0) {
      got = size_t(n);
      return FileError::kNone;
    }
    if (errno != EINTR) {
      err = errno;
      return FileError::kGeneric;
    }
  }
}

bool Input::Rewind() {
  struct stat st;
  return ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && ::lseek(fd_, 0, SEEK_SET) == 0;
}
