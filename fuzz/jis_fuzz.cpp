// The JIS decoder in both readings: the whole-text functions write only the room they promise
// and agree, and the piece-by-piece reader gives the same bytes in pieces of the size asked for.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>
#include <vector>

#include "check.h"
#include "decode/jis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const Reading mode = in.ConsumeBool() ? Reading::kRawJis : Reading::kJis;
  const unsigned step = in.ConsumeIntegral<uint8_t>();
  const std::string text = in.ConsumeRemainingBytesAsString();

  // Exactly the promised room, so that AddressSanitizer sees a byte written past it.
  std::vector<unsigned char> out(std::strlen(text.c_str()) + 1);
  JisToSjis(out.data(), reinterpret_cast<const unsigned char*>(text.c_str()), mode);
  const std::string whole(reinterpret_cast<const char*>(out.data()));
  FUZZ_CHECK(whole.size() < out.size());

  // The form that takes a length ends at the same NUL, in exactly length + 1 bytes.
  std::vector<unsigned char> counted(text.size() + 1);
  const size_t length = JisToSjis(
      counted.data(), reinterpret_cast<const unsigned char*>(text.data()), text.size(), mode);
  FUZZ_CHECK(length == whole.size() && counted[length] == 0);
  FUZZ_CHECK(std::memcmp(counted.data(), whole.data(), length) == 0);

  JisReader reader(text, mode);
  std::string joined;
  for (unsigned piece = 0;; ++piece) {
    const size_t want = (step + piece * 7) % 19 + 1;
    const size_t before = joined.size();
    if (!reader.Next(joined, want))
      break;
    const size_t got = joined.size() - before;
    FUZZ_CHECK(got > 0 && got <= want + 1);
    FUZZ_CHECK(got >= want || joined.back() == '\0');
  }
  FUZZ_CHECK(joined == whole + '\0');
  return 0;
}
