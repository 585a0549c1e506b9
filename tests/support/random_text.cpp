/*
 * Builds random test texts by joining randomly chosen pieces. RandomPieces draws from the caller's
 * list, and RandomBytes mixes any byte with caller-chosen bytes. RandomRomajiText mixes romaji
 * table keys in random case, single letters, and the fixed kOther list of other editor content.
 * Every draw comes from the caller's mt19937, so a seed reproduces the same text.
 */
#include "support/random_text.h"

#include "decode/romaji_table.h"

std::string RandomPieces(std::mt19937& rng, const std::vector<std::string>& pieces,
                         int max_pieces) {
  std::string s;
  // The count is drawn from 0 to max_pieces inclusive, so empty texts also occur.
  const int n = std::uniform_int_distribution<int>(0, max_pieces)(rng);
  for (int i = 0; i < n; ++i)
    s += pieces[rng() % pieces.size()];
  return s;
}

std::string RandomBytes(std::mt19937& rng, const std::vector<unsigned char>& picks,
                        int max_length) {
  std::uniform_int_distribution<int> length(0, max_length), any(0, 255), coin(0, 1);
  std::string s;
  for (int n = length(rng); n > 0; --n)
    s += char(coin(rng) ? any(rng) : picks[rng() % picks.size()]);
  return s;
}

namespace {

// What romaji text is mixed with: everything else an editor can hold.
const std::vector<std::string> kOther = {"'",
                                         " ",
                                         "1",
                                         "0",
                                         "!",
                                         "-",
                                         "\r\n",
                                         "\r\n\r\n",
                                         "\x82\xA0",
                                         "\x82\xF1",
                                         "\x83\x41",
                                         "\x83\x62",
                                         "\x83\x94",  // kana
                                         "\x88\x9F",
                                         "\x81\x4A",
                                         "\x81\x40",  // kanji, marks, space
                                         "\x82\x81",
                                         "\x82\x9A",
                                         "\x82\x60",
                                         "\x83\xBF",
                                         "\x84\x70",
                                         "\x84\x7F",
                                         "\x84\x91",
                                         "\xEE\xEF",
                                         "\xFA\x49",  // letters with a case
                                         "\xB1",
                                         "\xB6",
                                         "\xDF",
                                         "\xA1",
                                         "\x80",
                                         "\xFD",
                                         "\xA0",  // single bytes 0x80 and up
                                         "\x81"
                                         "a",
                                         "\xF0K",
                                         "\x9F"
                                         "n",
                                         "\xE0"
                                         "A",  // lead bytes that take a letter along
                                         "\x81\x20",
                                         "\x82\xFF",
                                         "\x88\x7F",  // trails that no character has
                                         "nnnnn",
                                         "NNNNNNN",
                                         "kkkkt",
                                         "xxx",
                                         "lqx"};

}  // namespace

std::string RandomRomajiText(std::mt19937& rng, int max_pieces) {
  std::string s;
  const int n = std::uniform_int_distribution<int>(0, max_pieces)(rng);
  for (int i = 0; i < n; ++i) {
    // r runs from 0 to 9: 0–4 (half) gives a table key, 5–6 (a fifth) a single letter, and 7–9
    // (three tenths) a piece of kOther.
    const unsigned r = rng() % 10;
    if (r < 5) {
      // Keys sit at the even indices of kRomajiTable and values at the odd ones. The keys are
      // capitals, as RomajiOracle matches them against upper-cased text.
      std::string key = kRomajiTable[2 * (rng() % kRomajiPairs)];
      // Each letter is lowered with chance one half, so a two-letter key XY can come out as XY,
      // xY, Xy or xy.
      for (char& c : key) {
        if (rng() % 2) {
          c = static_cast<char>(c - 'A' + 'a');
        }
      }
      s += key;
    } else if (r < 7) {
      // The case is chosen first, then one of the 26 letters.
      s += static_cast<char>((rng() % 2 ? 'a' : 'A') + rng() % 26);
    } else {
      s += kOther[rng() % kOther.size()];
    }
  }
  if (rng() % 8 == 0) {
    // On average one text in eight gets a final byte from 0x81 to 0x9F, a lead byte left with no
    // trail.
    s += static_cast<char>(0x81 + rng() % 0x1F);  // a lead byte at the very end
  }
  return s;
}
