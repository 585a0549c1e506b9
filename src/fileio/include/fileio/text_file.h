// Text files: the line reader of File > Open, the safe writer of Save, whole reads of files
// and streams, and the full path that the system means by a path.
#pragma once

#include <cstddef>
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
