/*
 * Turns a FileError into a translated message with the path and its folder filled in, and maps a
 * system error code to a FileError according to the step that failed. MessageOf picks the
 * untranslated text with its %1 and %2 marks, FileErrorMessage translates it and replaces the
 * marks, and FileErrorFromErrno is what callers use to get the cause in the first place.
 */
#include "fileio/file_error.h"

#include <cerrno>
#include <string_view>

#include "i18n/translate.h"

namespace {

// The message of a cause, with %1 where the path goes, before its translation.
std::string_view MessageOf(FileError cause) {
  // kGeneric breaks out of the switch, as does any value not listed here, so both end up with the
  // unknown-error text below.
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
    case FileError::kIsFolder:
      return TRANSLATABLE("%1 is a folder, not a text file.");
    case FileError::kFolderNotWritable:
      return TRANSLATABLE(
          "%1 cannot be saved: its folder %2 does not let this program make a new file "
          "there, which a safe save needs. Save the text in another folder with Save As.");
  }
  return TRANSLATABLE("An unknown error occurred while accessing %1.");
}

}  // namespace

std::string FileErrorMessage(FileError cause, const std::string& path) {
  const std::string_view message = Translate(MessageOf(cause).data());
  // The folder part of path, as the save that failed sees it.
  const size_t slash = path.rfind('/');
  // The folder is found the same way as FolderOf: "a.txt" gives ".", "/a.txt" gives "/", and
  // "/home/u/a.txt" gives "/home/u".
  const std::string folder = slash == std::string::npos ? std::string(".")
                             : slash == 0               ? std::string("/")
                                                        : path.substr(0, slash);
  // Each mark is replaced once, left to right, so that a mark inside a path stays as it is.
  std::string out;
  size_t from = 0;
  // The marks are looked for in the order %1 then %2, and each search starts just past the
  // previous match. A message must therefore put %1 before %2, or the %2 will stay as literal
  // text. Only the message is searched, never the text already put into out, so a "%2" inside the
  // path is left alone.
  for (const std::string_view mark : {"%1", "%2"}) {
    const size_t at = message.find(mark, from);
    if (at == std::string_view::npos)
      continue;
    out += message.substr(from, at - from);
    out += mark == "%1" ? path : folder;
    from = at + mark.size();
  }
  out += message.substr(from);
  return out;
}

// The step is checked before the code. A read or write failure gets the same cause whatever err
// holds, and only an open failure looks at err.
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
      return FileError::kAccessDenied;
    case EISDIR:
      return FileError::kIsFolder;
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
