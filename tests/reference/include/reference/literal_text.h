// The text-file reader's line reading done literally, as the reference for TextFromFileBytes.
#pragma once

#include <string>

// The lines one by one, up to the first 0x1A: each ends at LF, a CR right before the LF
// belongs to the line end, NUL bytes are dropped, and every line gets CR LF.
std::string LiteralText(std::string bytes);
