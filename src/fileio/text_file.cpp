#include "fileio/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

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

constexpr FileSystemCalls kRealCalls = {RealOpen,  RealRead,  RealWrite,
                                        RealFsync, RealClose, RealRename};
FileSystemCalls g_calls = kRealCalls;

// Symbolic links followed before a path counts as a loop, as the kernel counts them.
constexpr int kMaxLinkHops = 40;
// The longest part of the target's name that goes into the temporary file's name, so that
// ".name.XXXXXX" stays within the longest name a folder takes.
constexpr size_t kMaxTempStem = 200;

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

// The folder part of path: "." for a bare name, "/" for a name in the root.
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
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The cause of a failed open of path: a missing name in an existing folder is a missing
// file, a missing folder is a bad path.
FileError OpenFailure(int err, const std::string& path) {
  const FileError cause = FileErrorFromErrno(err, FileStep::kOpen);
  if (cause == FileError::kFileNotFound && !IsFolder(FolderOf(path))) {
    return FileError::kBadPath;
  }
  return cause;
}

int OpenRetrying(const char* path, int flags, mode_t mode) {
  int fd;
  do {
    fd = g_calls.open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int FsyncRetrying(int fd) {
  int result;
  do {
    result = g_calls.fsync(fd);
  } while (result != 0 && errno == EINTR);
  return result;
}

// Closes fd; an interrupted close has still released it on Linux and is not retried.
int CloseOnce(int fd) {
  const int result = g_calls.close(fd);
  return result != 0 && errno == EINTR ? 0 : result;
}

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
    const ssize_t n = g_calls.read(fd, into, want);
    if (n == 0) {
      bytes.resize(used);
      out = std::move(bytes);
      return FileError::kNone;
    }
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return FileErrorFromErrno(errno, FileStep::kRead);
    }
    if (full) {
      bytes.append(probe, static_cast<size_t>(n));
    }
    used += static_cast<size_t>(n);
  }
  return FileError::kTooLarge;
}

// Reads the regular file at path whole, leaving room for the text it becomes when
// room_for_text is set. Anything else at path fails before it is opened, so that no device
// is touched and no pipe waits. err gets the system's error code of a failure (EISDIR for a
// folder, 0 where there is none).
FileError ReadRegularFile(const std::string& path, size_t max_bytes, bool room_for_text,
                          std::string& out, int& err) {
  err = 0;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    err = S_ISDIR(st.st_mode) ? EISDIR : 0;
    return FileError::kAccessDenied;
  }
  // Non-blocking, so that a pipe put there since cannot make the open wait.
  const int fd = OpenRetrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
  if (fd < 0) {
    err = errno;
    return OpenFailure(err, path);
  }
  FileError cause = FileError::kNone;
  if (::fstat(fd, &st) != 0) {
    err = errno;
    cause = FileErrorFromErrno(err, FileStep::kOpen);
  } else if (!S_ISREG(st.st_mode)) {
    cause = FileError::kAccessDenied;
  } else if (static_cast<uintmax_t>(st.st_size) > max_bytes) {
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

// Turns every LF of bytes into CR LF, in place where the buffer has room.
void ExpandLineEnds(std::string& bytes, size_t lines) {
  const size_t size = bytes.size();
  const size_t final_size = size + lines;
  if (final_size > bytes.capacity()) {
    std::string text;
    text.reserve(final_size);
    for (const char c : bytes) {
      if (c == '\n') {
        text += '\r';
      }
      text += c;
    }
    bytes.swap(text);
    return;
  }
  bytes.resize(final_size);
  size_t to = final_size;
  for (size_t from = size; from > 0;) {
    const char c = bytes[--from];
    bytes[--to] = c;
    if (c == '\n') {
      bytes[--to] = '\r';
    }
  }
}

// Follows symbolic links from path to the name that finally gets the bytes; the name may
// not exist yet (a link to a file still to be made).
FileError ResolveLinks(const std::string& path, std::string& target) {
  std::string current = path;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat st;
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target = current;
      return FileError::kNone;
    }
    std::vector<char> link(static_cast<size_t>(std::max<off_t>(st.st_size, 255)) + 1);
    for (;;) {
      const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
      if (n < 0) {
        return OpenFailure(errno, current);
      }
      if (static_cast<size_t>(n) < link.size()) {
        link.resize(static_cast<size_t>(n));
        break;
      }
      link.resize(link.size() * 2);
    }
    const std::string destination(link.begin(), link.end());
    if (destination.empty()) {
      return FileError::kBadPath;
    }
    current = destination.front() == '/' ? destination : JoinPath(FolderOf(current), destination);
  }
  return FileError::kBadPath;
}

// Whether the process may write path, decided as for an ordinary user also when it runs as
// root: root passes every mode check, so a file or folder with no write bit for anyone
// counts as read-only, as root may only execute a file that has some execute bit.
FileError CheckWritable(const std::string& path, const struct stat& st, int access_mode) {
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    return FileError::kAccessDenied;
  }
  if (::faccessat(AT_FDCWD, path.c_str(), access_mode, AT_EACCESS) != 0) {
    return FileErrorFromErrno(errno, FileStep::kOpen);
  }
  return FileError::kNone;
}

std::string RandomSuffix() {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 engine{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, sizeof(kLetters) - 2);
  std::string suffix(6, ' ');
  for (char& c : suffix) {
    c = kLetters[pick(engine)];
  }
  return suffix;
}

// Gives the new file the old one's owner where the process may set it, then its mode bits;
// the set-ID bits go when the owner could not be kept.
FileError CopyOwnerAndMode(int fd, const struct stat& old) {
  bool owner_kept = old.st_uid == ::geteuid() && old.st_gid == ::getegid();
  if (!owner_kept) {
    owner_kept = ::fchown(fd, old.st_uid, old.st_gid) == 0;
    if (!owner_kept) {
      // Keep at least the group where it is one of ours; if not, the file stays ours.
      [[maybe_unused]] const int group_kept = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
  }
  mode_t mode = old.st_mode & 07777;
  if (!owner_kept) {
    mode &= ~(S_ISUID | S_ISGID);
  }
  if (::fchmod(fd, mode) != 0) {
    return FileErrorFromErrno(errno, FileStep::kOpen);
  }
  return FileError::kNone;
}

// Flushes the folder so that the rename is on disk. A file system that cannot flush a
// folder (EINVAL) has nothing to flush.
FileError FlushFolder(const std::string& folder) {
  const int fd = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) {
    return FileErrorFromErrno(errno, FileStep::kOpen);
  }
  const bool flushed = FsyncRetrying(fd) == 0 || errno == EINVAL;
  CloseOnce(fd);
  return flushed ? FileError::kNone : FileError::kDiskFull;
}

// Where a save's bytes go: the final target of the path's links, its folder and name, and
// the old file there, if any.
struct Target {
  std::string path;
  std::string folder;
  std::string name;
  bool exists = false;
  struct stat old {};
};

// Finds where path's bytes go and checks that they may go there.
FileError FindTarget(const std::string& path, Target& t) {
  if (path.empty()) {
    return FileError::kBadPath;
  }
  if (const FileError cause = ResolveLinks(path, t.path); cause != FileError::kNone) {
    return cause;
  }
  t.folder = FolderOf(t.path);
  t.name = NameOf(t.path);
  struct stat folder_st;
  if (::stat(t.folder.c_str(), &folder_st) != 0) {
    const FileError cause = FileErrorFromErrno(errno, FileStep::kOpen);
    return cause == FileError::kFileNotFound ? FileError::kBadPath : cause;
  }
  if (!S_ISDIR(folder_st.st_mode)) {
    return FileError::kBadPath;
  }
  if (t.name.empty()) {
    return IsFolder(t.path) ? FileError::kAccessDenied : FileError::kBadPath;
  }
  t.exists = ::lstat(t.path.c_str(), &t.old) == 0;
  if (t.exists) {
    if (!S_ISREG(t.old.st_mode)) {
      return FileError::kAccessDenied;
    }
    if (const FileError cause = CheckWritable(t.path, t.old, W_OK); cause != FileError::kNone) {
      return cause;
    }
  } else if (errno != ENOENT) {
    return OpenFailure(errno, t.path);
  }
  return CheckWritable(t.folder, folder_st, W_OK | X_OK);
}

// Creates the temporary file beside the target. A new file gets 0666 less the umask from
// the kernel; over an old file it starts private and takes the old file's owner and mode
// later.
FileError CreateTemporary(const Target& t, std::string& temp, int& fd) {
  std::string stem(1, '.');
  stem.append(t.name, 0, kMaxTempStem);
  stem += '.';
  for (int attempt = 0;; ++attempt) {
    temp = JoinPath(t.folder, stem + RandomSuffix());
    fd = OpenRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                      t.exists ? 0600 : 0666);
    if (fd >= 0) {
      return FileError::kNone;
    }
    if (errno != EEXIST || attempt == 100) {
      return OpenFailure(errno, temp);
    }
  }
}

// Writes all of bytes to fd and flushes them to disk.
FileError WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = g_calls.write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return FileErrorFromErrno(errno, FileStep::kWrite);
    }
    done += static_cast<size_t>(n);
  }
  if (FsyncRetrying(fd) != 0) {
    return FileErrorFromErrno(errno, FileStep::kWrite);
  }
  return FileError::kNone;
}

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

void MakeTextFromFileBytes(std::string& bytes) {
  bytes.resize(std::min(bytes.find('\x1A'), bytes.size()));
  // Forward, shrinking only: each line without its NUL bytes, each line end a lone LF.
  size_t out = 0;
  size_t lines = 0;
  size_t pos = 0;
  bool last_line_open = false;
  while (pos < bytes.size()) {
    const size_t lf = bytes.find('\n', pos);
    last_line_open = lf == std::string::npos;
    size_t line_end = last_line_open ? bytes.size() : lf;
    // Only the CR right before an LF belongs to the line end; any other CR is text.
    if (!last_line_open && line_end > pos && bytes[line_end - 1] == '\r') {
      --line_end;
    }
    for (size_t i = pos; i < line_end; ++i) {
      if (bytes[i] != '\0') {
        bytes[out++] = bytes[i];
      }
    }
    ++lines;
    if (last_line_open) {
      break;
    }
    bytes[out++] = '\n';
    pos = lf + 1;
  }
  bytes.resize(out);
  if (last_line_open) {
    bytes += '\n';
  }
  ExpandLineEnds(bytes, lines);
}

std::string TextFromFileBytes(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) +
               2);
  text.assign(bytes);
  MakeTextFromFileBytes(text);
  return text;
}

FileError ReadFileBytes(const std::string& path, std::string& bytes, size_t max_bytes,
                        int* system_error) {
  int err = 0;
  const FileError cause = ReadRegularFile(path, max_bytes, false, bytes, err);
  if (cause != FileError::kNone && system_error)
    *system_error = err;
  return cause;
}

FileError ReadTextFile(const std::string& path, std::string& text) {
  std::string bytes;
  int err = 0;
  const FileError cause = ReadRegularFile(path, kMaxTextBytes, true, bytes, err);
  if (cause == FileError::kNone) {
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

FileError WriteTextFile(const std::string& path, std::string_view bytes) {
  Target target;
  if (const FileError cause = FindTarget(path, target); cause != FileError::kNone) {
    return cause;
  }
  std::string temp;
  int fd = -1;
  if (const FileError cause = CreateTemporary(target, temp, fd); cause != FileError::kNone) {
    return cause;
  }
  FileError cause = target.exists ? CopyOwnerAndMode(fd, target.old) : FileError::kNone;
  if (cause == FileError::kNone) {
    cause = WriteAll(fd, bytes);
  }
  // The temporary file is closed either way; a failing close may mean lost data.
  if (CloseOnce(fd) != 0 && cause == FileError::kNone) {
    cause = FileErrorFromErrno(errno, FileStep::kWrite);
  }
  if (cause == FileError::kNone && g_calls.rename(temp.c_str(), target.path.c_str()) != 0) {
    cause = OpenFailure(errno, target.path);
  }
  if (cause != FileError::kNone) {
    ::unlink(temp.c_str());
    return cause;
  }
  return FlushFolder(target.folder);
}

const FileSystemCalls& RealFileSystemCalls() {
  return kRealCalls;
}

FileSystemCalls SetFileSystemCalls(const FileSystemCalls& calls) {
  const FileSystemCalls previous = g_calls;
  g_calls = calls;
  return previous;
}
