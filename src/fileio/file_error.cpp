#include "fileio/file_error.h"

#include <cerrno>
#include <string_view>

#include "i18n/translate.h"

namespace {

// The message of a cause, with %1 where the path goes, before its translation.
std::string_view MessageOf(FileError cause) {
  switch (cause) {
    case FileError::kNone:
      return TRANSLATABLE("No error occurred.");
    case FileError::kGeneric:
      break;
    case FileError::kFileNotFound:
      return TRANSLATABLE("%1 was not found.");
    case FileError::kBadPath:
      return TRANSLATABLE("%1 contains an invalid path.");
    case FileError::kTooManyOpenFiles:
      return TRANSLATABLE("%1 could not be opened because there are too many open files.");
    case FileError::kAccessDenied:
      return TRANSLATABLE("Access to %1 was denied.");
    case FileError::kInvalidFile:
      return TRANSLATABLE("An invalid file handle was associated with %1.");
    case FileError::kHardIO:
      return TRANSLATABLE("A hardware I/O error was reported while accessing %1.");
    case FileError::kSharingViolation:
      return TRANSLATABLE("A sharing violation occurred while accessing %1.");
    case FileError::kLockViolation:
      return TRANSLATABLE("A locking violation occurred while accessing %1.");
    case FileError::kDiskFull:
      return TRANSLATABLE("Disk full while accessing %1.");
    case FileError::kTooLarge:
      return TRANSLATABLE("%1 is too large: a text may hold at most 1 GiB.");
  }
  return TRANSLATABLE("An unknown error occurred while accessing %1.");
}

}  // namespace

std::string FileErrorMessage(FileError cause, const std::string& path) {
  const std::string_view message = Translate(MessageOf(cause).data());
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
