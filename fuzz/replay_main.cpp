// Replays inputs through a fuzz target without libFuzzer, so that every build (GCC too) runs
// the seed corpora as ordinary tests:
//
//   <target>_replay PATH...
//
// Each PATH is a file, or a folder whose files run in name order. As libFuzzer does, an empty
// input runs first and each input gets a buffer of exactly its size. A failed check aborts
// the program; the input that was running is the last one named on stderr.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Optional in a target; the replay calls it when the target has one.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

bool Run(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return false;
  }
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>()};
  std::fprintf(stderr, "input %s (%zu bytes)\n", path.c_str(), bytes.size());
  const std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), copy.get());
  LLVMFuzzerTestOneInput(copy.get(), bytes.size());
  return true;
}

// The files that PATH names: itself, or a folder's regular files (not its subfolders) by name.
bool Inputs(const fs::path& path, std::vector<fs::path>& inputs) {
  std::error_code error;
  if (!fs::is_directory(path, error)) {
    if (!fs::is_regular_file(path, error)) {
      std::fprintf(stderr, "no such file or folder: %s\n", path.c_str());
      return false;
    }
    inputs.push_back(path);
    return true;
  }
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(path, error)) {
    if (entry.is_regular_file())
      files.push_back(entry.path());
  }
  if (error || files.empty()) {
    std::fprintf(stderr, "no inputs in %s\n", path.c_str());
    return false;
  }
  std::sort(files.begin(), files.end());
  inputs.insert(inputs.end(), files.begin(), files.end());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE_OR_FOLDER...\n", argv[0]);
    return 2;
  }
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    if (!Inputs(argv[i], inputs))
      return 1;
  }
  if (LLVMFuzzerInitialize)
    LLVMFuzzerInitialize(&argc, &argv);

  const uint8_t empty = 0;
  LLVMFuzzerTestOneInput(&empty, 0);
  for (const fs::path& input : inputs) {
    if (!Run(input))
      return 1;
  }
  std::printf("the empty input and %zu files ran without a fault\n", inputs.size());
  return 0;
}
