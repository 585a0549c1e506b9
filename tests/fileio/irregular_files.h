// Files that are not regular files, for the tests of what the file layer refuses to read.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <string>

#include "fileio/file_error.h"

// A Unix socket bound at path for the time of a scope.
class BoundSocket {
 public:
  explicit BoundSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~BoundSocket() { ::close(fd_); }
  bool bound() const { return bound_; }

 private:
  int fd_;
  bool bound_ = false;
};

// A FIFO with a writer that never writes, as a program that holds a pipe open does.
class SilentFifo {
 public:
  explicit SilentFifo(const std::string& path) {
    made_ = ::mkfifo(path.c_str(), 0600) == 0;
    writer_ = made_ ? ::open(path.c_str(), O_RDWR) : -1;
  }
  ~SilentFifo() { Release(); }
  bool ready() const { return writer_ >= 0; }
  // Ends the pipe, so that a reader stuck on it sees its end.
  void Release() {
    if (writer_ >= 0) {
      ::close(writer_);
      writer_ = -1;
    }
  }

 private:
  bool made_ = false;
  int writer_ = -1;
};

// Runs read within a few seconds; a read that hangs is released through the FIFO and
// reported as a failure.
inline FileError ReadWithinSeconds(SilentFifo& fifo, const std::function<FileError()>& read) {
  auto result = std::async(std::launch::async, read);
  if (result.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
    return result.get();
  }
  ADD_FAILURE() << "the read hung";
  fifo.Release();
  return result.get();
}
