// The romaji converter against the literal conversion, whole and piece by piece, and
// converted apart at the place where a stream may cut it.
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

  // The text as a stream would hold it: cut where RomajiCut says, with the rest to come.
  const std::string head = text.substr(0, text.size() * (data[0] >> 4) / 15);
  const size_t cut = RomajiCut(head);
  FUZZ_CHECK(cut <= head.size());
  std::string before = text.substr(0, cut), after = text.substr(cut);
  RomajiToKana(before);
  RomajiToKana(after);
  FUZZ_CHECK(before + after == converted);
  return 0;
}
