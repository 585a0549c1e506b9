#include "fileio/file_error.h"

#include <cerrno>
#include <iterator>
#include <string_view>

namespace {

constexpr std::string_view kMessages[] = {
    "No error occurred.",
    "An unknown error occurred while accessing %1.",
    "%1 was not found.",
    "%1 contains an invalid path.",
    "%1 could not be opened because there are too many open files.",
    "Access to %1 was denied.",
    "An invalid file handle was associated with %1.",
    "%1 could not be removed because it is the current directory.",
    "%1 could not be created because the directory is full.",
    "Seek failed on %1",
    "A hardware I/O error was reported while accessing %1.",
    "A sharing violation occurred while accessing %1.",
    "A locking violation occurred while accessing %1.",
    "Disk full while accessing %1.",
    "An attempt was made to access %1 past its end.",
    "%1 is too large: a text may hold at most 1 GiB.",
};

}  // namespace

std::string FileErrorMessage(FileError cause, const std::string& path) {
  size_t index = static_cast<size_t>(cause);
  if (index >= std::size(kMessages)) {
    index = static_cast<size_t>(FileError::kGeneric);
  }
  const std::string_view message = kMessages[index];
  const size_t mark = message.find("%1");
  if (mark == std::string_view::npos) {
    return std::string(message);
  }
  std::string out(message.substr(0, mark));
  out += path;
  out += message.substr(mark + 2);
  return out;
}

FileError FileErrorFromErrno(int err, FileStep step) {
  if (step == FileStep::kRead) {
    return FileError::kGeneric;
  }
  if (step == FileStep::kWrite) {
    return FileError::kDiskFull;
  }
  switch (err) {
    case ENOENT:
      return FileError::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return FileError::kBadPath;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return FileError::kAccessDenied;
    case EMFILE:
    case ENFILE:
      return FileError::kTooManyOpenFiles;
    case EIO:
    case ENXIO:
    case ENODEV:
      return FileError::kHardIO;
    case EBUSY:
    case ETXTBSY:
      return FileError::kSharingViolation;
    case EAGAIN:
    case ENOLCK:
    case EDEADLK:
      return FileError::kLockViolation;
    case ENOSPC:
    case EDQUOT:
      return FileError::kDiskFull;
    case EBADF:
      return FileError::kInvalidFile;
    default:
      return FileError::kGeneric;
  }
}
