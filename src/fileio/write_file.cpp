// The safe save: a temporary file beside the target, flushed, renamed over it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <string>
#include <vector>

#include "file_system.h"
#include "fileio/text_file.h"

using namespace fileio_internal;

namespace {

// Symbolic links followed before a path counts as a loop, as the kernel counts them.
constexpr int kMaxLinkHops = 40;
// The longest part of the target's name that goes into the temporary file's name, so that
// ".name.XXXXXX" stays within the longest name a folder takes.
constexpr size_t kMaxTempStem = 200;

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
    const ssize_t n = Calls().write(fd, bytes.data() + done, bytes.size() - done);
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
  if (cause == FileError::kNone && Calls().rename(temp.c_str(), target.path.c_str()) != 0) {
    cause = OpenFailure(errno, target.path);
  }
  if (cause != FileError::kNone) {
    ::unlink(temp.c_str());
    return cause;
  }
  return FlushFolder(target.folder);
}
