// The text-file reader against the line reading done literally, and the save round trip
// through a real file: Save writes the bytes unchanged, Open reads them as the reader says.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "check.h"
#include "fileio/text_file.h"
#include "reference/literal_text.h"

namespace {

// A folder for the round trip, in memory where the system has one (no flush reaches a disk),
// removed at exit. Never destroyed itself, so that the removal can still read its name.
const std::string& Folder() {
  static const std::string* const folder = [] {
    std::string pattern = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    pattern += "/tobiuox-fuzz-XXXXXX";
    auto* made = new std::string(::mkdtemp(pattern.data()) ? pattern : "/tmp");
    std::atexit([] {
      std::filesystem::remove(Folder() + "/file.txt");
      std::filesystem::remove(Folder());
    });
    return made;
  }();
  return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = TextFromFileBytes(bytes);
  FUZZ_CHECK(text == LiteralText(bytes));
  FUZZ_CHECK(TextFromFileBytes(text) == text);

  const std::string path = Folder() + "/file.txt";
  FUZZ_CHECK(WriteTextFile(path, bytes) == FileError::kNone);
  std::string read;
  FUZZ_CHECK(ReadFileBytes(path, read) == FileError::kNone && read == bytes);
  FUZZ_CHECK(ReadTextFile(path, read) == FileError::kNone && read == text);
  return 0;
}
