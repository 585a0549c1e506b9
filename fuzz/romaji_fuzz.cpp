// The romaji converter against the literal conversion, whole and piece by piece.
#include <string>

#include "check.h"
#include "decode/romaji.h"
#include "reference/romaji_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  const size_t want = data[0] % 17 + 1;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::string converted = text;
  RomajiToKana(converted);
  FUZZ_CHECK(converted == RomajiOracle(text));

  RomajiReader reader(text);
  std::string joined;
  for (;;) {
    const size_t before = joined.size();
    if (!reader.Next(joined, want))
      break;
    FUZZ_CHECK(joined.size() > before);
    FUZZ_CHECK(joined.size() - before >= want || joined.size() == converted.size());
  }
  FUZZ_CHECK(joined == converted);
  return 0;
}
