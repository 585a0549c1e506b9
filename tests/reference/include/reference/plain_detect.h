// The guess of the reading done the plain way, as the reference for DetectCode.
#pragma once

#include <cstddef>
#include <cstdint>

// A loop over the bytes: the first ESC makes it JIS (2), the first lead byte Shift-JIS (3);
// neither makes it romaji (1).
int PlainDetect(const uint8_t* text, size_t length);
