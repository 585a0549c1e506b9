// The CP932 characters of the editor boundary, generated into cp932_tables.cpp by
// tools/gen_cp932.py: for each byte and each pair, the character it is when it is a
// character of its own (it decodes to one character that encodes back to the same bytes),
// else 0.
#pragma once

#include <cstdint>

inline constexpr unsigned kCp932Leads = 60;    // 0x81-0x9F, 0xE0-0xFC
inline constexpr unsigned kCp932Trails = 188;  // 0x40-0x7E, 0x80-0xFC

// The row of a CP932 lead byte and the column of a trail byte in kCp932Pair.
constexpr unsigned Cp932LeadRow(unsigned lead) {
  return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
}
constexpr unsigned Cp932TrailColumn(unsigned trail) {
  return trail < 0x7F ? trail - 0x40 : trail - 0x41;
}

// By byte; 0 for a lead byte, CR, LF, NUL and every byte that is no character of its own.
extern const uint16_t kCp932Single[256];
// By Cp932LeadRow(lead) * kCp932Trails + Cp932TrailColumn(trail).
extern const uint16_t kCp932Pair[kCp932Leads * kCp932Trails];
