// A command's input, standard input or a file, read a piece at a time, so that a filter
// holds only the piece it works on.
#pragma once

#include <cstddef>
#include <string>

#include "fileio/file_error.h"

class Input {
 public:
  Input() = default;
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Opens the file at path (already a full path), or takes standard input for "". Only a
  // regular file is opened, as ReadFileBytes opens it: a folder fails with kIsFolder, a
  // pipe, socket or device with kAccessDenied, before it is opened; its size is not limited, as it
  // is read a piece at a time. On failure err holds the system's error code (EISDIR for a folder, 0
  // when there is none).
  FileError Open(const std::string& path, int& err);
  // Reads up to size bytes; got is 0 at the end. A failed read is kGeneric, err its code.
  FileError Read(char* buf, size_t size, size_t& got, int& err);
  // Goes back to the first byte; false where the input cannot (a pipe).
  bool Rewind();

 private:
  int fd_ = -1;
  bool owned_ = false;
};
