// Romaji into hiragana: upper-case by Shift-JIS characters, then the ordered replacements.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Converts the text in place.
void RomajiToKana(std::string& text);

// Where a text that more text may follow can be cut, so that converting the part before
// the cut and the rest apart gives what converting the whole does, whatever follows: the
// last such place, 0 when there is none. It lies after a character that is no letter or is
// a vowel, or inside a run of letters without a vowel a few letters before its end, where
// no key ending in a vowel to come can reach back and no pair of N is split.
size_t RomajiCut(std::string_view text);

// The same conversion piece by piece, so that a reader can stop early; the pieces joined
// are exactly what RomajiToKana gives for the whole text.
class RomajiReader {
 public:
  explicit RomajiReader(std::string_view text);
  // Appends the next converted bytes to out: at least `want` (taken as 1 when 0) unless the
  // text ends first. A piece ends where a character or a stretch of letters up to a vowel
  // ends, so it can pass `want` by such a stretch. Returns false, appending nothing, once
  // everything has been given.
  bool Next(std::string& out, size_t want = 4096);

 private:
  std::string_view text_;
  size_t pos_ = 0;
};
