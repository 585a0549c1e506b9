// Whole reads: a regular file or a stream into memory, up to a limit.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>

#include "file_system.h"
#include "fileio/text_file.h"

using namespace fileio_internal;

namespace {

// Reads fd to its end into out, at most max_bytes. The buffer is allocated once for the
// expected size (and slack more, left untouched for the caller to grow into); it grows only
// when more comes than expected.
FileError ReadToEnd(int fd, size_t expected, size_t slack, size_t max_bytes, std::string& out) {
  constexpr size_t kStep = size_t(1) << 20;  // zeroed and filled a step at a time
  std::string bytes;
  bytes.reserve(std::min(expected, max_bytes) + slack);
  size_t used = 0;
  char probe[4096];
  while (used <= max_bytes) {
    if (used == bytes.size() && used < bytes.capacity()) {
      bytes.resize(std::min(bytes.capacity(), used + kStep));
    }
    // A full buffer takes a small read first, which tells the end from more bytes without
    // growing it.
    const bool full = used == bytes.size();
    char* const into = full ? probe : bytes.data() + used;
    const size_t want = std::min(full ? sizeof probe : bytes.size() - used, max_bytes + 1 - used);
    const ssize_t n = ReadRetrying(fd, into, want);
    if (n == 0) {
      bytes.resize(used);
      out = std::move(bytes);
      return FileError::kNone;
    }
    if (n < 0) {
      return FileErrorFromErrno(errno, FileStep::kRead);
    }
    if (full) {
      bytes.append(probe, static_cast<size_t>(n));
    }
    used += static_cast<size_t>(n);
  }
  return FileError::kTooLarge;
}

// Reads the regular file at path whole (see OpenRegularFile), leaving room for the text it
// becomes when room_for_text is set. err gets the system's error code of a failure, version
// (when given) the version of the file that was read.
FileError ReadRegularFile(const std::string& path, size_t max_bytes, bool room_for_text,
                          std::string& out, int& err, FileVersion* version = nullptr) {
  int fd = -1;
  struct stat st;
  FileError cause = OpenRegularFile(path, fd, st, err);
  if (cause != FileError::kNone) {
    return cause;
  }
  if (version) {
    // The open file's status, so that the version is the one read even when the name has
    // been given another file since.
    struct stat opened;
    *version = VersionOfStatus(::fstat(fd, &opened) == 0 ? opened : st);
  }
  if (static_cast<uintmax_t>(st.st_size) > max_bytes) {
    cause = FileError::kTooLarge;
  } else {
    const size_t size = static_cast<size_t>(st.st_size);
    // LF line ends become CR LF: a quarter more covers all but texts of very short lines.
    const size_t slack = room_for_text ? size / 4 + 2 : 0;
    cause = ReadToEnd(fd, size, slack, max_bytes, out);
    if (cause == FileError::kGeneric)
      err = errno;
  }
  CloseOnce(fd);  // nothing was written: a failing close loses nothing
  return cause;
}

}  // namespace

FileError ReadFileBytes(const std::string& path, std::string& bytes, size_t max_bytes,
                        int* system_error) {
  int err = 0;
  const FileError cause = ReadRegularFile(path, max_bytes, false, bytes, err);
  if (cause != FileError::kNone && system_error)
    *system_error = err;
  return cause;
}

FileError ReadTextFile(const std::string& path, std::string& text, TextFileInfo* info) {
  std::string bytes;
  int err = 0;
  FileVersion version;
  const FileError cause = ReadRegularFile(path, kMaxTextBytes, true, bytes, err, &version);
  if (cause == FileError::kNone) {
    if (info) {
      info->line_ends = LineEndsOf(bytes);
      info->version = version;
    }
    MakeTextFromFileBytes(bytes);
    text = std::move(bytes);
  }
  return cause;
}

FileError ReadStream(int fd, std::string& bytes, size_t max_bytes) {
  struct stat st;
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const off_t left = regular ? st.st_size - ::lseek(fd, 0, SEEK_CUR) : 0;
  return ReadToEnd(fd, left > 0 ? static_cast<size_t>(left) : 0, 0, max_bytes, bytes);
}
