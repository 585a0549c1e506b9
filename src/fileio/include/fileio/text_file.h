// Text files: the line reader of File > Open, the safe writer of Save, and the messages
// for the causes of a failure.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

// Causes of a file failure, numbered as the messages that describe them.
enum class FileError {
  kNone = 0,
  kGeneric = 1,
  kFileNotFound = 2,
  kBadPath = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidFile = 6,
  kRemoveCurrentDir = 7,
  kDirectoryFull = 8,
  kBadSeek = 9,
  kHardIO = 10,
  kSharingViolation = 11,
  kLockViolation = 12,
  kDiskFull = 13,
  kEndOfFile = 14,
  kTooLarge = 15,  // a text over kMaxTextBytes
};

// The largest text that is read whole: far more than any real text, and small enough that
// an endless stream (a device, a pipe that never ends) stops at once instead of taking all
// memory.
inline constexpr size_t kMaxTextBytes = size_t(1) << 30;

// The message for a cause, "%1" replaced by path ("%1 was not found." ...).
std::string FileErrorMessage(FileError cause, const std::string& path);

// The editor text that a file's bytes give: lines end at LF or CR LF (a lone CR is an
// ordinary byte), 0x1A ends the file, a NUL byte is dropped (the rest of its line is
// kept), and every line is followed by CR LF; no bytes give no text.
std::string TextFromFileBytes(std::string_view bytes);
// The same in place: the bytes become the text, in their own buffer where it has room.
void MakeTextFromFileBytes(std::string& bytes);

// Reads the file at path into text (as TextFromFileBytes). On failure text is untouched.
// Only a regular file is read: a folder, pipe, socket or device fails with kAccessDenied
// before anything is read, and a file over kMaxTextBytes with kTooLarge.
FileError ReadTextFile(const std::string& path, std::string& text);

// Reads the file's bytes unchanged, without the line reading, as ReadTextFile reads, with
// max_bytes as the limit. On failure bytes is untouched and, when system_error is given, it
// gets the system's error code of the failing call (EISDIR for a folder, 0 where the
// system reported none), for a message in the system's own words beside ours.
FileError ReadFileBytes(const std::string& path, std::string& bytes,
                        size_t max_bytes = kMaxTextBytes, int* system_error = nullptr);

// Reads an open file or stream (standard input) to its end: kGeneric when a read fails,
// kTooLarge past max_bytes. On failure bytes is untouched.
FileError ReadStream(int fd, std::string& bytes, size_t max_bytes = kMaxTextBytes);

// The full path that the system means by path, without rewriting any of it as text: the
// folder part resolved by the system (symbolic links and ".." as they lead), the last name
// kept as given ("." and ".." resolved too). A relative path starts from the working
// folder. A path whose folder cannot be resolved is only made absolute, so that opening it
// reports the cause; "" stays "".
std::string ResolvedPath(const std::string& path);

// Writes bytes to path unchanged, so that a failure at any step leaves the old file as it
// was: a temporary file in the same folder, flushed to disk, renamed over the target.
//
// - A symbolic link is written through: its final target gets the bytes, the link stays.
// - An existing target keeps its permission bits and, where the process may set it, its
//   owner and group; a new file gets 0666 less the umask.
// - A target that may not be written fails with kAccessDenied and stays as it was, also
//   for root, whom the mode bits do not stop: a target with no write bit for anyone, a
//   folder with no write bit for anyone, a read-only mount, a folder as the target, and a
//   target that is not a regular file (a device or pipe is never replaced).
// - A missing folder of the path is kBadPath.
// - Once the new content is in place, a failure to flush the folder is still reported
//   (kDiskFull): the rename may not have reached the disk.
// Hard links of the target are not kept: the target's name gets a new file.
FileError WriteTextFile(const std::string& path, std::string_view bytes);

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
//   EACCES, EPERM, EROFS, EISDIR    -> kAccessDenied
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
// kDirectoryFull, kRemoveCurrentDir, kBadSeek and kEndOfFile have no error code here.
FileError FileErrorFromErrno(int err, FileStep step);

// The system calls under the file layer. Tests replace them to make failures that cannot be
// made for real; the program keeps the real ones.
struct FileSystemCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*read)(int fd, void* buffer, size_t size);
  ssize_t (*write)(int fd, const void* buffer, size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
};

// The calls straight to the system.
const FileSystemCalls& RealFileSystemCalls();

// Makes the file layer use calls from now on; returns the calls it used before.
FileSystemCalls SetFileSystemCalls(const FileSystemCalls& calls);
