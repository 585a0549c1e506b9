// The texts the benchmarks measure with: lines typical of each reading, repeated to a size.
#pragma once

#include <string>

#include "view/form.h"

inline std::string BenchLine(int mode) {
  switch (mode) {
    case MODE_ROMAJI:
      return "kyou ha ii tenki desu ne. toukyou no shinbun wo yomu.\r\n";
    case MODE_JIS:
      return "\x1B$B$\"$$$&4A;z\x1B(B and ASCII text\r\n";
    case MODE_RAWJIS:
      return "$\"$$$&4A;z$\"$$$&\x1B(B and ASCII text\r\n";  // pairs until ESC ( B
    default:
      return "\x82\xA0\x82\xA2\x82\xA4\x8A\xBF\x8E\x9A and ASCII text\r\n";
  }
}

// Lines of the reading, at least `size` bytes of them.
inline std::string BenchText(int mode, size_t size) {
  const std::string line = BenchLine(mode);
  std::string text;
  text.reserve(size + line.size());
  while (text.size() < size)
    text += line;
  return text;
}

inline const char* BenchModeName(int mode) {
  static const char* const kNames[] = {"", "romaji", "jis", "sjis", "rawjis"};
  return kNames[mode];
}
