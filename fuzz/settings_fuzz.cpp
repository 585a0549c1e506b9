// The settings reader on any file, and the writer: what it writes over any old file reads
// back as the settings it was given, as far as a path can be written at all.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "app/settings.h"
#include "check.h"

namespace {

// A recent file that a key=value line holds as it is.
bool Writable(const std::string& path) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  return !path.empty() && path.find('\n') == std::string::npos && !blank(path.front()) &&
         !blank(path.back());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  Settings wanted;
  const int paths = in.ConsumeIntegralInRange(0, 5);
  for (int i = 0; i < paths; ++i)
    wanted.recent.push_back(in.ConsumeRandomLengthString(40));
  wanted.preview_pages = in.ConsumeIntegral<int8_t>();
  const std::string old = in.ConsumeRemainingBytesAsString();

  const Settings before = ParseSettings(old);
  FUZZ_CHECK(before.recent.size() <= Settings::kRecentFiles);
  const Settings back = ParseSettings(MergeSettings(old, wanted));
  std::vector<std::string> written;
  for (const std::string& path : wanted.recent) {
    if (Writable(path) && written.size() < Settings::kRecentFiles)
      written.push_back(path);
  }
  FUZZ_CHECK(back.recent == written);
  FUZZ_CHECK(back.preview_pages ==
             (wanted.preview_pages != 0 ? wanted.preview_pages : before.preview_pages));
  return 0;
}
