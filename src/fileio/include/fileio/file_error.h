// The causes of a file failure, the messages that describe them, and the cause that a system
// error code stands for.
#pragma once

#include <string>

// Causes of a file failure.
enum class FileError {
  kNone,
  kGeneric,
  kFileNotFound,
  kBadPath,
  kTooManyOpenFiles,
  kAccessDenied,
  kInvalidFile,
  kHardIO,
  kSharingViolation,
  kLockViolation,
  kDiskFull,
  kTooLarge,           // a text over kMaxTextBytes
  kIsFolder,           // a folder where a text file was meant
  kFolderNotWritable,  // the file may be written, but its folder takes no new file for a
                       // safe save
};

// The message for a cause, "%1" replaced by path ("%1 was not found." ...) and "%2" by the
// folder that holds it.
std::string FileErrorMessage(FileError cause, const std::string& path);

// The step at which a system call failed; with the error code it decides the cause.
enum class FileStep {
  kOpen,   // opening the file to read, creating the temporary file, checking the target,
           // renaming the temporary file over the target
  kRead,   // reading the opened file
  kWrite,  // writing, flushing or closing the temporary file, flushing the folder
};

// The cause for the error code err at step:
//
// kOpen:
//   ENOENT                          -> kFileNotFound (the callers that know the path turn
//                                      it into kBadPath when a folder of it is missing)
//   ENOTDIR, ENAMETOOLONG, ELOOP    -> kBadPath
//   EACCES, EPERM, EROFS            -> kAccessDenied
//   EISDIR                          -> kIsFolder
//   EMFILE, ENFILE                  -> kTooManyOpenFiles
//   EIO, ENXIO, ENODEV              -> kHardIO
//   EBUSY, ETXTBSY                  -> kSharingViolation
//   EAGAIN, ENOLCK, EDEADLK         -> kLockViolation
//   ENOSPC, EDQUOT                  -> kDiskFull: on Linux a file fails to be created for
//                                      want of blocks, inodes or quota of the file system,
//                                      hardly ever because one folder is full, and the
//                                      remedy is the same as for a full disk
//   EBADF                           -> kInvalidFile
//   anything else                   -> kGeneric
// kRead: always kGeneric.
// kWrite: always kDiskFull, whatever the code.
FileError FileErrorFromErrno(int err, FileStep step);
