// The readings (modes) on the command line: their names, and detection of a text's reading,
// also from input read only as far as detection needs.
#pragma once

#include <string>
#include <string_view>

#include "fileio/input.h"

// The mode of a reading's name (romaji, jis, sjis, rawjis); 0 for any other name.
int ModeByName(const std::string& name);

// The mode that detection gives for text.
int DetectedMode(std::string_view text);

// The reading that detection gives, read as far as the first ESC or lead byte. With `head`,
// what was read stays there for the conversion, unless the input can go back to its start.
int DetectAsFarAsNeeded(Input& input, const std::string& file, std::string* head);
