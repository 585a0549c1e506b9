// The guess of the reading against a plain loop over the bytes, at every alignment.
#include <cstddef>
#include <cstdint>

#include "check.h"
#include "display/layout.h"

namespace {

Reading PlainDetect(const uint8_t* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == 0x1B)
      return Reading::kJis;
    if ((text[i] >= 0x81 && text[i] <= 0x9F) || (text[i] >= 0xE0 && text[i] <= 0xEA))
      return Reading::kSjis;
  }
  return Reading::kRomaji;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (size_t skip = 0; skip < 8 && skip <= size; ++skip)
    FUZZ_CHECK(DetectCode(data + skip, size - skip) == PlainDetect(data + skip, size - skip));
  return 0;
}
