// How the editor's bytes are read: the four readings, in the order of the radio buttons,
// with the texts the window and the command line show for them.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "i18n/translate.h"

enum class Reading {
  kRomaji = 1,  // Latin-letter romaji, turned into hiragana
  kJis = 2,     // 7-bit JIS with escape sequences
  kSjis = 3,    // Shift-JIS as it is
  kRawJis = 4,  // 7-bit JIS without escape sequences, read as two-byte codes
};

inline constexpr std::array<Reading, 4> kReadings = {Reading::kRomaji, Reading::kJis,
                                                     Reading::kSjis, Reading::kRawJis};

// The number a reading goes by where one is printed (--state, detect): 1 to 4.
constexpr int ReadingNumber(Reading reading) {
  return static_cast<int>(reading);
}

// The same for a reading that may not be there yet: 0 for none.
constexpr int ReadingNumber(std::optional<Reading> reading) {
  return reading ? ReadingNumber(*reading) : 0;
}

// A reading's position among the radio buttons, from 0.
constexpr size_t ReadingIndex(Reading reading) {
  return static_cast<size_t>(reading) - 1;
}

// The text of the reading's radio button.
constexpr std::string_view ReadingLabel(Reading reading) {
  constexpr std::array<std::string_view, 4> kLabels = {
      TRANSLATABLE("Roma-ji"), TRANSLATABLE("JIS"), TRANSLATABLE("S-JIS"), TRANSLATABLE("JIS??")};
  return kLabels[ReadingIndex(reading)];
}

// The reading's name on the command line.
constexpr std::string_view ReadingName(Reading reading) {
  constexpr std::array<std::string_view, 4> kNames = {"romaji", "jis", "sjis", "rawjis"};
  return kNames[ReadingIndex(reading)];
}

// The reading of a command-line name; none for any other text.
constexpr std::optional<Reading> ParseReading(std::string_view name) {
  for (Reading reading : kReadings) {
    if (ReadingName(reading) == name)
      return reading;
  }
  return std::nullopt;
}

// The readings that decode JIS: their text ends at the decoder's NUL.
constexpr bool DecodesJis(Reading reading) {
  return reading == Reading::kJis || reading == Reading::kRawJis;
}
