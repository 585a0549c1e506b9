// The editor boundary's codec: every byte string comes back from the editor unchanged, and
// whatever the editor holds encodes to bytes that come back the same.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "check.h"
#include "codec/cp932_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string bytes = in.ConsumeRandomLengthString(size);
  FUZZ_CHECK(Cp932FromEditor(EditorFromCp932(bytes)) == bytes);

  std::wstring typed;
  while (in.remaining_bytes() >= 2) {
    const bool any_plane = in.ConsumeIntegralInRange(0, 15) == 0;
    typed += static_cast<wchar_t>(any_plane ? in.ConsumeIntegralInRange<uint32_t>(0, 0x10FFFF)
                                            : in.ConsumeIntegral<uint16_t>());
  }
  const std::string encoded = Cp932FromEditor(typed);
  FUZZ_CHECK(Cp932FromEditor(EditorFromCp932(encoded)) == encoded);
  return 0;
}
