// The SHA-256 digest of a text: what the view keeps of the text last opened or saved, to
// tell whether the editor's text still is that text without holding a copy of it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

using TextDigest = std::array<uint8_t, 32>;

TextDigest Sha256(std::string_view bytes);
