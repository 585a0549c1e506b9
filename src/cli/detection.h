// The reading that detection gives a text, also from input read only as far as detection
// needs.
#pragma once

#include <string>
#include <string_view>

#include "fileio/input.h"
#include "reading/reading.h"

// The reading that detection gives for text.
Reading DetectedReading(std::string_view text);

// The reading that detection gives, read as far as the first ESC or lead byte. With `head`,
// what was read stays there for the conversion, unless the input can go back to its start.
Reading DetectAsFarAsNeeded(Input& input, const std::string& file, std::string* head);
