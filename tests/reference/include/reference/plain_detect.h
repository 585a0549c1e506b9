// The guess of the reading done the plain way, as the reference for DetectCode.
#pragma once

#include <cstddef>
#include <cstdint>

#include "reading/reading.h"

// A loop over the bytes: the first ESC makes it JIS, the first lead byte S-JIS; neither
// makes it romaji.
Reading PlainDetect(const uint8_t* text, size_t length);
