// The guess of the reading against a plain loop over the bytes, at every alignment.
#include <cstddef>
#include <cstdint>

#include "check.h"
#include "display/layout.h"
#include "reference/plain_detect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (size_t skip = 0; skip < 8 && skip <= size; ++skip)
    FUZZ_CHECK(DetectCode(data + skip, size - skip) == PlainDetect(data + skip, size - skip));
  return 0;
}
