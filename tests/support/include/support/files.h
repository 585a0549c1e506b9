// Files for tests: whole files as bytes, and a fresh folder that goes away with everything
// in it.
#pragma once

#include <string>
#include <string_view>

// The file's bytes; empty when it cannot be read.
std::string ReadBytes(const std::string& path);
// Writes the bytes as the whole file; false when that fails.
bool WriteBytes(const std::string& path, std::string_view bytes);

// A new folder under /tmp, removed with everything in it at the end of its scope, also
// where a test took the write or search permission of a folder inside it.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "tobiuox-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // The path of a name inside the folder.
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};
