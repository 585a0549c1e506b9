// The safe save: a temporary file beside the target, flushed, renamed over it.
#include <fcntl.h>
#include <sys/stat.h>
#ifndef __EMSCRIPTEN__
#include <sys/xattr.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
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

// The name under which the kernel keeps a file's access control list.
constexpr const char* kAclAccess = "system.posix_acl_access";

#ifdef __EMSCRIPTEN__
// The web page's in-memory file system keeps no extended attributes.
void CopyAttributes(const std::string&, int, mode_t) {}
#else
// The permissions that an access control list (as the kernel stores it in kAclAccess:
// a 4-byte version, then entries of tag, permissions and id, little-endian) gives the
// file's group; none when it holds no entry for the group.
bool AclGroupPermissions(const std::vector<char>& acl, mode_t& permissions) {
  constexpr size_t kHeader = 4, kEntry = 8;
  constexpr unsigned kGroupObject = 0x04;
  for (size_t at = kHeader; at + kEntry <= acl.size(); at += kEntry) {
    const auto byte = [&acl, at](size_t i) { return static_cast<unsigned char>(acl[at + i]); };
    if ((byte(0) | byte(1) << 8) == kGroupObject) {
      permissions = (byte(2) | byte(3) << 8) & 07;
      return true;
    }
  }
  return false;
}

// The value of the extended attribute name of path, read whole.
bool ReadAttribute(const std::string& path, const char* name, std::vector<char>& value) {
  for (;;) {
    const ssize_t size = ::getxattr(path.c_str(), name, nullptr, 0);
    if (size < 0)
      return false;
    value.resize(static_cast<size_t>(size));
    const ssize_t got = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<size_t>(got));
      return true;
    }
    if (errno != ERANGE)  // grown since it was measured: measure again
      return false;
  }
}

// Gives the new file the extended attributes of the old one at path: its access control
// list, its user.* attributes and whatever else the process may set. An attribute that
// cannot be set is left out, except that a lost access control list never leaves the group
// more than the list gave it: the group bits, which were the list's mask, become the
// permissions of the group's own entry.
void CopyAttributes(const std::string& path, int fd, mode_t mode) {
  std::vector<char> names;
  for (;;) {
    const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
    if (size <= 0)
      return;
    names.resize(static_cast<size_t>(size));
    const ssize_t got = ::listxattr(path.c_str(), names.data(), names.size());
    if (got >= 0) {
      names.resize(static_cast<size_t>(got));
      break;
    }
    if (errno != ERANGE)
      return;
  }
  std::vector<char> value;
  for (size_t at = 0; at < names.size();) {
    const std::string name(names.data() + at);
    at += name.size() + 1;
    if (!ReadAttribute(path, name.c_str(), value))
      continue;
    if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) == 0 || name != kAclAccess)
      continue;
    mode_t group = 0;
    if (AclGroupPermissions(value, group)) {
      [[maybe_unused]] const int narrowed = ::fchmod(fd, (mode & ~S_IRWXG) | (mode & group << 3));
    }
  }
}
#endif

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
    return IsFolder(t.path) ? FileError::kIsFolder : FileError::kBadPath;
  }
  t.exists = ::lstat(t.path.c_str(), &t.old) == 0;
  if (t.exists) {
    if (S_ISDIR(t.old.st_mode)) {
      return FileError::kIsFolder;
    }
    if (!S_ISREG(t.old.st_mode)) {
      return FileError::kAccessDenied;
    }
    if (const FileError cause = CheckWritable(t.path, t.old, W_OK); cause != FileError::kNone) {
      return cause;
    }
  } else if (errno != ENOENT) {
    return OpenFailure(errno, t.path);
  }
  const FileError cause = CheckWritable(t.folder, folder_st, W_OK | X_OK);
  if (!t.exists) {
    return cause;
  }
  // The file may be written, but the save replaces it by a new file, which needs the folder.
  // In a sticky folder only the owner of the folder or of the file may replace it.
  const uid_t user = ::geteuid();
  const bool sticky_in_the_way = (folder_st.st_mode & S_ISVTX) != 0 && user != 0 &&
                                 folder_st.st_uid != user && t.old.st_uid != user;
  if (cause == FileError::kAccessDenied || (cause == FileError::kNone && sticky_in_the_way)) {
    return FileError::kFolderNotWritable;
  }
  return cause;
}

// The temporary file of a save: open as fd, unnamed until it is complete where the file
// system can do that, else named from the start.
struct Temporary {
  int fd = -1;
  bool unnamed = false;
  std::string path;  // its name once it has one
};

// The name of a temporary file beside the target: ".name.XXXXXX".
std::string TemporaryName(const Target& t) {
  std::string stem(1, '.');
  stem.append(t.name, 0, kMaxTempStem);
  stem += '.';
  return JoinPath(t.folder, stem + RandomSuffix());
}

// Creates the temporary file beside the target. A new file gets 0666 less the umask from
// the kernel; over an old file it starts private and takes the old file's owner and mode
// later. It is made without a name where the file system can (O_TMPFILE), so that a save
// that is killed leaves nothing; a named file where it cannot.
FileError CreateTemporary(const Target& t, Temporary& temp) {
  const mode_t mode = t.exists ? 0600 : 0666;
  temp.fd = OpenRetrying(t.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (temp.fd >= 0) {
    temp.unnamed = true;
    return FileError::kNone;
  }
  // A file system without unnamed files, or a kernel that does not know them.
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    return OpenFailure(errno, t.folder);
  }
  for (int attempt = 0;; ++attempt) {
    temp.path = TemporaryName(t);
    temp.fd =
        OpenRetrying(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (temp.fd >= 0) {
      return FileError::kNone;
    }
    if (errno != EEXIST || attempt == 100) {
      return OpenFailure(errno, temp.path);
    }
  }
}

// Gives the complete unnamed temporary file a name beside the target, so that it can be
// renamed over it (a rename cannot replace a name by an unnamed file).
FileError NameTemporary(const Target& t, Temporary& temp) {
  const std::string self = "/proc/self/fd/" + std::to_string(temp.fd);
  for (int attempt = 0;; ++attempt) {
    temp.path = TemporaryName(t);
    int linked =
        Calls().linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.path.c_str(), AT_SYMLINK_FOLLOW);
    if (linked != 0 && errno == ENOENT) {
      // No /proc: the descriptor itself, which needs a privilege most users lack.
      linked = Calls().linkat(temp.fd, "", AT_FDCWD, temp.path.c_str(), AT_EMPTY_PATH);
    }
    if (linked == 0) {
      return FileError::kNone;
    }
    if (errno != EEXIST || attempt == 100) {
      const FileError cause = OpenFailure(errno, temp.path);
      temp.path.clear();
      return cause;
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

FileError WriteTextFile(const std::string& path, std::string_view bytes, FileVersion* written) {
  Target target;
  if (const FileError cause = FindTarget(path, target); cause != FileError::kNone) {
    return cause;
  }
  Temporary temp;
  if (const FileError cause = CreateTemporary(target, temp); cause != FileError::kNone) {
    return cause;
  }
  FileError cause = FileError::kNone;
  if (target.exists) {
    cause = CopyOwnerAndMode(temp.fd, target.old);
    if (cause == FileError::kNone) {
      CopyAttributes(target.path, temp.fd, target.old.st_mode & 07777);
    }
  }
  if (cause == FileError::kNone) {
    cause = WriteAll(temp.fd, bytes);
  }
  struct stat st;
  if (cause == FileError::kNone && written) {
    *written = ::fstat(temp.fd, &st) == 0 ? VersionOfStatus(st) : FileVersion{};
  }
  if (cause == FileError::kNone && temp.unnamed) {
    cause = NameTemporary(target, temp);
  }
  // The temporary file is closed either way; a failing close may mean lost data.
  if (CloseOnce(temp.fd) != 0 && cause == FileError::kNone) {
    cause = FileErrorFromErrno(errno, FileStep::kWrite);
  }
  if (cause == FileError::kNone && Calls().rename(temp.path.c_str(), target.path.c_str()) != 0) {
    cause = OpenFailure(errno, target.path);
  }
  if (cause != FileError::kNone) {
    if (!temp.path.empty()) {
      ::unlink(temp.path.c_str());
    }
    return cause;
  }
  return FlushFolder(target.folder);
}
