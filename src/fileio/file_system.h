// What the parts of the file layer share: the system calls behind the seam, retried where an
// interrupted call did nothing, the pieces of a path, and the opening of a file to read.
// Private to the library.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

#include "fileio/file_error.h"
#include "fileio/system_calls.h"
#include "fileio/text_file.h"

namespace fileio_internal {

// The calls in use: the system's, or a test's.
const FileSystemCalls& Calls();

int OpenRetrying(const char* path, int flags, mode_t mode);
ssize_t ReadRetrying(int fd, void* buffer, size_t size);
int FsyncRetrying(int fd);
// Closes fd; an interrupted close has still released it on Linux and is not retried.
int CloseOnce(int fd);

// The folder part of path: "." for a bare name, "/" for a name in the root.
std::string FolderOf(const std::string& path);
// The last name of path, "" when path ends in '/'.
std::string NameOf(const std::string& path);
std::string JoinPath(const std::string& folder, const std::string& name);
bool IsFolder(const std::string& path);

// The cause of a failed open of path: a missing name in an existing folder is a missing
// file, a missing folder is a bad path.
FileError OpenFailure(int err, const std::string& path);

// Opens the regular file at path to read, into fd, with its status in st. Anything else at
// path fails before it is opened (kIsFolder for a folder, else kAccessDenied), so that no device is
// touched and no pipe waits; the file's size is not looked at. err gets the system's error code of
// a failure (EISDIR for a folder, 0 where there is none). On failure nothing stays open.
FileError OpenRegularFile(const std::string& path, int& fd, struct stat& st, int& err);

// The version of the file of a status.
FileVersion VersionOfStatus(const struct stat& st);

}  // namespace fileio_internal
