// The bytes that the layout reads for an editor text in a mode: romaji turned into kana
// (mode 1), JIS decoded into Shift-JIS up to the decoder's NUL (modes 2 and 4), the text
// as it is (mode 3). The render pass and the command-line tool's convert both read them
// from here.
#pragma once

#include <string>
#include <string_view>

#include "display/layout.h"

// How much decoded text the layout asks for at a time. A viewer page holds a few thousand
// bytes at most, so this keeps decoding close to what is drawn.
inline constexpr size_t kDecodePiece = 4096;

// The layout's text for the editor's text in mode (1-4), decoded piece by piece as the
// layout asks for it. text must outlive the result.
LazyText ModeText(std::string_view text, int mode);

// What the layout reads of that text when no edge stops it: every decoded byte up to the
// first NUL that the layout reads as a character. The decoder's closing NUL is not part of
// it.
std::string LaidOutBytes(std::string_view text, int mode);
