// Text files: the line reader of File > Open, the safe writer of Save, whole reads of files
// and streams, and the full path that the system means by a path.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fileio/file_error.h"

// The largest text that is read whole: far more than any real text, and small enough that
// an endless stream (a device, a pipe that never ends) stops at once instead of taking all
// memory.
inline constexpr size_t kMaxTextBytes = size_t(1) << 30;

// The editor text that a file's bytes give: lines end at LF or CR LF (a lone CR is an
// ordinary byte), 0x1A ends the file, a NUL byte is dropped (the rest of its line is
// kept), and every line is followed by CR LF; no bytes give no text.
std::string TextFromFileBytes(std::string_view bytes);
// The same in place: the bytes become the text, in their own buffer where it has room.
void MakeTextFromFileBytes(std::string& bytes);

// How a file's lines end. Inside the program a text's lines always end in CR LF; a file
// keeps its own ends when it is written back.
enum class LineEnds { kCrLf, kLf };

// The line ends of a file's bytes: those of its first line (a mixed file follows its
// first line), CR LF when no line ends before the end of the text (0x1A or the last byte),
// as for a new text.
LineEnds LineEndsOf(std::string_view bytes);

// A text with CR LF line ends as a file's bytes with ends: for kLf every CR LF becomes LF
// (a lone CR is an ordinary byte and stays); for kCrLf the text unchanged.
std::string FileBytesWithLineEnds(std::string_view text, LineEnds ends);

// One version of a file on disk: which file it is and when and how it was last written.
// Another program that writes the file, or replaces it, gives it another version.
struct FileVersion {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t modified_seconds = 0;
  int64_t modified_nanoseconds = 0;

  friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

// The version of the file at path now (symbolic links followed); one that does not exist
// when there is no file there.
FileVersion VersionOf(const std::string& path);

// What the reader learned of a file besides its text.
struct TextFileInfo {
  LineEnds line_ends = LineEnds::kCrLf;
  FileVersion version;  // the version that was read
};

// Reads the file at path into text (as TextFromFileBytes). On failure text is untouched.
// Only a regular file is read: a folder fails with kIsFolder, a pipe, socket or device with
// kAccessDenied, before anything is read, and a file over kMaxTextBytes with kTooLarge.
// info, when given, gets the file's line ends and version.
FileError ReadTextFile(const std::string& path, std::string& text, TextFileInfo* info = nullptr);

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
// was: a temporary file in the same folder, flushed to disk, renamed over the target. The
// temporary file has no name until it is complete (where the file system can do that), so
// that a save killed halfway leaves nothing behind.
//
// - A symbolic link is written through: its final target gets the bytes, the link stays.
// - An existing target keeps its permission bits, its extended attributes (its access
//   control list among them) and, where the process may set it, its owner and group; a new
//   file gets 0666 less the umask (or the folder's default access control list).
// - A target that may not be written fails with kAccessDenied and stays as it was, also
//   for root, whom the mode bits do not stop: a target with no write bit for anyone, a
//   new file in a folder with no write bit for anyone, a read-only mount, and a target that
//   is not a regular file (a device or pipe is never replaced). A folder as the target is
//   kIsFolder.
// - A file that may be written in a folder that takes no new file (no write permission, or
//   sticky and neither the folder nor the file ours) is kFolderNotWritable: the file is
//   not written in place, where a failure halfway would lose it.
// - A missing folder of the path is kBadPath.
// - Once the new content is in place, a failure to flush the folder is still reported
//   (kDiskFull): the rename may not have reached the disk.
// Hard links of the target are not kept: the target's name gets a new file. written, when
// given, gets the version of the file written.
FileError WriteTextFile(const std::string& path, std::string_view bytes,
                        FileVersion* written = nullptr);
