// The texts the benchmarks measure with: lines typical of each reading, repeated to a size.
#pragma once

#include <cstdint>
#include <string>

#include "reading/reading.h"

inline std::string BenchLine(Reading reading) {
  switch (reading) {
    case Reading::kRomaji:
      return "kyou ha ii tenki desu ne. toukyou no shinbun wo yomu.\r\n";
    case Reading::kJis:
      return "\x1B$B$\"$$$&4A;z\x1B(B and ASCII text\r\n";
    case Reading::kRawJis:
      return "$\"$$$&4A;z$\"$$$&\x1B(B and ASCII text\r\n";  // pairs until ESC ( B
    case Reading::kSjis:
      break;
  }
  return "\x82\xA0\x82\xA2\x82\xA4\x8A\xBF\x8E\x9A and ASCII text\r\n";
}

// Lines of the reading, at least `size` bytes of them.
inline std::string BenchText(Reading reading, size_t size) {
  const std::string line = BenchLine(reading);
  std::string text;
  text.reserve(size + line.size());
  while (text.size() < size)
    text += line;
  return text;
}

// A benchmark's argument for a reading: its number, which the reports' names carry.
inline Reading BenchReading(int64_t number) {
  return static_cast<Reading>(number);
}
