/*
 * Hides the system calls behind a table that tests can swap out, and builds on that table with
 * retry wrappers, path helpers, the opening of a regular file to read, and version stamps taken
 * from a file status. Every open, read, fsync and close in the library goes through
 * installed_calls. This is the one value the process shares, so replacing it with
 * SetFileSystemCalls changes every caller at once.
 */
#include "file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "fileio/text_file.h"

namespace fileio_internal {
namespace {

int RealOpen(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}
ssize_t RealRead(int fd, void* buffer, size_t size) {
  return ::read(fd, buffer, size);
}
ssize_t RealWrite(int fd, const void* buffer, size_t size) {
  return ::write(fd, buffer, size);
}
int RealFsync(int fd) {
  return ::fsync(fd);
}
int RealClose(int fd) {
  return ::close(fd);
}
int RealRename(const char* from, const char* to) {
  return ::rename(from, to);
}
int RealLinkat(int from_folder, const char* from, int to_folder, const char* to, int flags) {
  return ::linkat(from_folder, from, to_folder, to, flags);
}

// The initializers are positional, so their order must match the order of the fields in
// FileSystemCalls.
constexpr FileSystemCalls kRealCalls = {RealOpen,  RealRead,   RealWrite, RealFsync,
                                        RealClose, RealRename, RealLinkat};
// The calls in use: the real ones, or a test's stand-ins (SetFileSystemCalls). The one
// value of the file layer that a process shares, and only tests change it.
FileSystemCalls installed_calls = kRealCalls;

// The cause of a file that is not a regular one, and its error code.
FileError NotRegular(const struct stat& st, int& err) {
  // A folder gets EISDIR and kIsFolder. Any other file that is not regular, such as a pipe or a
  // device, gets err 0 and kAccessDenied.
  err = S_ISDIR(st.st_mode) ? EISDIR : 0;
  return S_ISDIR(st.st_mode) ? FileError::kIsFolder : FileError::kAccessDenied;
}

}  // namespace

const FileSystemCalls& Calls() {
  return installed_calls;
}

// Only EINTR is retried. Any other failure is returned at once, with errno left as the call set
// it.
int OpenRetrying(const char* path, int flags, mode_t mode) {
  int fd;
  do {
    fd = installed_calls.open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

ssize_t ReadRetrying(int fd, void* buffer, size_t size) {
  ssize_t n;
  do {
    n = installed_calls.read(fd, buffer, size);
  } while (n < 0 && errno == EINTR);
  return n;
}

int FsyncRetrying(int fd) {
  int result;
  do {
    result = installed_calls.fsync(fd);
  } while (result != 0 && errno == EINTR);
  return result;
}

int CloseOnce(int fd) {
  const int result = installed_calls.close(fd);
  // An interrupted close is reported as success, since the descriptor has already been released.
  return result != 0 && errno == EINTR ? 0 : result;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  if (slash == 0) {
    return "/";
  }
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  // "/" joined with "a" gives "/a", and "/d" joined with "a" gives "/d/a".
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

FileError OpenFailure(int err, const std::string& path) {
  const FileError cause = FileErrorFromErrno(err, FileStep::kOpen);
  // Take "/no/such/a.txt": the open gives ENOENT, and "/no/such" is not a folder, so the cause
  // becomes kBadPath instead of kFileNotFound.
  if (cause == FileError::kFileNotFound && !IsFolder(FolderOf(path))) {
    return FileError::kBadPath;
  }
  return cause;
}

FileError OpenRegularFile(const std::string& path, int& fd, struct stat& st, int& err) {
  err = 0;
  fd = -1;
  // If this stat fails, for example because the file is missing, the code still goes on to the
  // open, so that the open's own error code decides the cause.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    return NotRegular(st, err);
  }
  // Non-blocking, so that a pipe put there since cannot make the open wait.
  fd = OpenRetrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
  if (fd < 0) {
    err = errno;
    return OpenFailure(err, path);
  }
  FileError cause = FileError::kNone;
  // The opened descriptor is checked again, because the path may have been replaced by something
  // else between the stat and the open.
  if (::fstat(fd, &st) != 0) {
    err = errno;
    cause = FileErrorFromErrno(err, FileStep::kOpen);
  } else if (!S_ISREG(st.st_mode)) {
    cause = NotRegular(st, err);
  }
  if (cause != FileError::kNone) {
    CloseOnce(fd);  // nothing was written: a failing close loses nothing
    fd = -1;
  }
  return cause;
}

FileVersion VersionOfStatus(const struct stat& st) {
  FileVersion version;
  version.exists = true;
  version.device = st.st_dev;
  version.inode = st.st_ino;
  version.size = st.st_size;
  version.modified_seconds = st.st_mtim.tv_sec;
  version.modified_nanoseconds = st.st_mtim.tv_nsec;
  return version;
}

}  // namespace fileio_internal

// If the stat fails, the result is a default-constructed FileVersion.
FileVersion VersionOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0)
    return FileVersion{};
  return fileio_internal::VersionOfStatus(st);
}

using namespace fileio_internal;

// A relative path is joined to the working directory, or kept as it is if that cannot be read.
// Only the folder is resolved, so a symbolic link in the last name is kept. A last name of "." or
// ".." is resolved together with the rest of the path. If realpath fails, the unresolved absolute
// path is returned.
std::string ResolvedPath(const std::string& path) {
  if (path.empty()) {
    return path;
  }
  std::string absolute = path;
  if (path.front() != '/') {
    if (char* cwd = ::getcwd(nullptr, 0)) {
      absolute = JoinPath(cwd, path);
      std::free(cwd);
    }
  }
  const std::string name = NameOf(absolute);
  const bool resolve_all = name == "." || name == "..";
  char* resolved = ::realpath((resolve_all ? absolute : FolderOf(absolute)).c_str(), nullptr);
  if (resolved == nullptr) {
    return absolute;
  }
  std::string full = resolve_all ? std::string(resolved) : JoinPath(resolved, name);
  std::free(resolved);
  return full;
}

const FileSystemCalls& RealFileSystemCalls() {
  return kRealCalls;
}

// The previous table is returned so that a test can put it back when it is done.
FileSystemCalls SetFileSystemCalls(const FileSystemCalls& calls) {
  const FileSystemCalls previous = installed_calls;
  installed_calls = calls;
  return previous;
}
