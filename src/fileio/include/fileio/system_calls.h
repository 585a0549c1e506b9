// The seam under the file layer: the system calls it makes, replaceable by tests.
#pragma once

#include <sys/types.h>

#include <cstddef>

// The system calls under the file layer. Tests replace them to make failures that cannot be
// made for real; the program keeps the real ones.
struct FileSystemCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*read)(int fd, void* buffer, size_t size);
  ssize_t (*write)(int fd, const void* buffer, size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  // Gives the unnamed temporary file of a save its name.
  int (*linkat)(int from_folder, const char* from, int to_folder, const char* to, int flags);
};

// The calls straight to the system.
const FileSystemCalls& RealFileSystemCalls();

// Makes the file layer use calls from now on; returns the calls it used before.
FileSystemCalls SetFileSystemCalls(const FileSystemCalls& calls);
