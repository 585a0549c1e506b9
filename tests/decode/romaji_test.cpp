#include "decode/romaji.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "decode/romaji_table.h"
#include "reference/iconv_text.h"
#include "reference/romaji_oracle.h"
#include "support/hex.h"
#include "support/random_text.h"

namespace {

// Shift-JIS bytes of UTF-8 text, so that expectations can be written as kana.
std::string Sjis(const std::string& utf8) {
  const std::optional<std::string> sjis = IconvText("CP932", "UTF-8")(utf8);
  EXPECT_TRUE(sjis) << "no Shift-JIS form for " << utf8;
  return sjis.value_or("");
}

std::string Convert(std::string text) {
  RomajiToKana(text);
  return text;
}

struct RomajiCase {
  std::string in;
  std::string out;  // UTF-8 where it spells Shift-JIS text, else raw bytes (raw = true)
  bool raw = false;
};

void PrintTo(const RomajiCase& c, std::ostream* os) {
  *os << Hex(c.in);
}

class RomajiCases : public testing::TestWithParam<RomajiCase> {};

TEST_P(RomajiCases, ConvertsAsTheOrderedReplacementsDo) {
  const RomajiCase& c = GetParam();
  const std::string expected = c.raw ? c.out : Sjis(c.out);
  EXPECT_EQ(Hex(Convert(c.in)), Hex(expected)) << "input " << Hex(c.in);
  EXPECT_EQ(Hex(RomajiOracle(c.in)), Hex(expected)) << "oracle, input " << Hex(c.in);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, RomajiCases,
    testing::Values(
        RomajiCase{"kya", "きゃ"}, RomajiCase{"KA", "か"}, RomajiCase{"Ka", "か"},
        RomajiCase{"kA", "か"}, RomajiCase{"kka", "っか"}, RomajiCase{"tte", "って"},
        RomajiCase{"n", "ん"}, RomajiCase{"nn", "ん"},
        RomajiCase{"nnn", "んん"},  // "NN" takes the first two N, "N" the third
        RomajiCase{"kanji", "かんじ"}, RomajiCase{"kannji", "かんじ"},
        RomajiCase{"tanni", "たんに"},  // "NI" comes before "NN"
        RomajiCase{"nna", "んな"}, RomajiCase{"nnya", "んにゃ"}, RomajiCase{"onna", "おんな"},
        RomajiCase{"honya", "ほにゃ"},
        RomajiCase{"hon'ya", "ほん'や"},  // the apostrophe stays and keeps N apart
        RomajiCase{"n'a", "ん'あ"}, RomajiCase{"konnichiha", "こんにちは"},
        RomajiCase{"toukyou", "とうきょう"},
        RomajiCase{"shimbun", "しMぶん"},  // no key has M before B
        RomajiCase{"matcha", "まTちゃ"},   // no key begins with TC
        RomajiCase{"xa", "Xあ"}, RomajiCase{"ltu", "Lつ"}, RomajiCase{"hello", "へLLお"},
        RomajiCase{"abc", "あBC"}, RomajiCase{"vu", "\x82\xA4\x81\x4A", true},
        RomajiCase{"vua", "う゛あ"},  // the 'J' byte of the voiced mark never begins a match
        RomajiCase{"vva", "っう゛ぁ"}, RomajiCase{"va", "\x83\x94\x82\x9F", true},
        RomajiCase{"Kanji 123!", "かんじ 123!"}, RomajiCase{"1a2", "1あ2"},
        RomajiCase{"k\r\na", "K\r\nあ"},  // a key never matches across a line end
        RomajiCase{"ka\r\nki", "か\r\nき"},
        RomajiCase{"\x83\x41", "\x83\x41", true},  // the 'A' of this katakana is no character start
        RomajiCase{"\x83\x62"
                   "a",
                   "ッあ"},  // nor is the 'b' of this one upper-cased
        RomajiCase{"\xB6"
                   "a",
                   "\xB6\x82\xA0", true},  // half-width katakana are single bytes
        RomajiCase{"\x82\xA9"
                   "ka",
                   "かか"},
        // 0xF0 is a lead byte here, so the K belongs to it.
        RomajiCase{"\xF0\x4B\x41", "\xF0\x4B\x82\xA0", true}, RomajiCase{"", ""},
        // More of the order: long keys first, and chunks that end without a vowel.
        RomajiCase{"sshi ttsu cchi", "っし っつ っち"}, RomajiCase{"chacha", "ちゃちゃ"},
        RomajiCase{"nnnn nnnnna", "んん んんな"}, RomajiCase{"kkkya", "Kっきゃ"}));

struct UpperCase {
  std::string in, out;
};

// Double-byte letters take their capitals; everything else double-byte keeps its bytes.
TEST(RomajiToKana, UpperCasesDoubleByteLetters) {
  const UpperCase cases[] = {
      {Sjis("ａｚ"), Sjis("ＡＺ")},
      {Sjis("αω"), Sjis("ΑΩ")},
      {Sjis("аеёнопя"), Sjis("АЕЁНОПЯ")},  // on both sides of the gap at 0x847F
      {"\x84\x7F", "\x84\x7F"},
      {"\xEE\xEF\xEE\xF8", "\x87\x54\x87\x5D"},  // small roman numerals, first code points
      {"\xFA\x40\xFA\x49", "\x87\x54\x87\x5D"},  // and the second ones
      {Sjis("ＡΑА漢字ー＿"), Sjis("ＡΑА漢字ー＿")},
      {"\x82\x80\x82\x9B\x83\xBE\x83\xD7\x84\x6F\x84\x92",
       "\x82\x80\x82\x9B\x83\xBE\x83\xD7\x84\x6F\x84\x92"},
      // A lead byte with a trail that no character has: upper-casing goes on after it.
      {"\x81\x20"
       "a\x82\xFF"
       "b\x82\x81",
       std::string("\x81\x20") + Sjis("あ") +
           "\x82\xFF"
           "B" +
           Sjis("Ａ")},
      {"k\x82", "K\x82"},  // a lone lead byte at the end stays
  };
  for (const UpperCase& c : cases) {
    EXPECT_EQ(Hex(Convert(c.in)), Hex(c.out)) << "input " << Hex(c.in);
    EXPECT_EQ(Hex(RomajiOracle(c.in)), Hex(c.out)) << "oracle, input " << Hex(c.in);
  }
}

TEST(RomajiToKana, MatchesTheOracleOnRandomText) {
  std::mt19937 rng(7);
  for (int round = 0; round < 4000; ++round) {
    const std::string text = RandomRomajiText(rng, 30);
    ASSERT_EQ(Hex(Convert(text)), Hex(RomajiOracle(text))) << "input " << Hex(text);
  }
}

TEST(RomajiToKana, MatchesTheOracleOnLongText) {
  std::mt19937 rng(11);
  std::string text;
  while (text.size() < 20000) {
    text += RandomRomajiText(rng, 40);
  }
  // One long stretch without a vowel, with N runs in it.
  for (int i = 0; i < 500; ++i) {
    text += i % 3 ? "nnn" : "ksh";
  }
  text += "ya";
  EXPECT_EQ(Convert(text), RomajiOracle(text));
}

TEST(RomajiReader, PiecesJoinToTheWholeConversion) {
  std::mt19937 rng(3);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = RandomRomajiText(rng, 30);
    const std::string expected = Convert(text);
    RomajiReader reader(text);
    std::string joined;
    while (true) {
      const size_t want = round % 3 == 0 ? 1 : std::uniform_int_distribution<size_t>(1, 16)(rng);
      const size_t before = joined.size();
      if (!reader.Next(joined, want)) {
        break;
      }
      ASSERT_GT(joined.size(), before);
      if (joined.size() < expected.size()) {
        EXPECT_GE(joined.size() - before, want);
      }
    }
    ASSERT_EQ(Hex(joined), Hex(expected)) << "input " << Hex(text);
    EXPECT_FALSE(reader.Next(joined, 1));
  }
}

TEST(RomajiReader, EmptyTextGivesNothing) {
  RomajiReader reader("");
  std::string out;
  EXPECT_FALSE(reader.Next(out, 1));
  EXPECT_TRUE(out.empty());
}

}  // namespace

// Text made for the cut: long runs of consonants, N among them, keys that end in a vowel and
// a little else, in either case.
std::string ConsonantHeavyText(std::mt19937& rng, int pieces) {
  static const std::vector<std::string> kParts = {"k",  "n",    "N",        "nn",   "sh",  "ts",
                                                  "ky", "xtu",  "ya",       "nya",  "a",   "o",
                                                  " ",  "\x82", "\x82\xA0", "ltsu", "byo", "whe"};
  std::string s;
  for (int i = 0; i < pieces; ++i)
    s += kParts[rng() % kParts.size()];
  return s;
}

// Whatever follows the text, converting it up to the cut and from the cut on apart gives
// what converting it whole does; and a long run without a vowel is cut near its end, so
// that a reader holds only a few letters of it.
TEST(RomajiCut, ConvertingApartAtTheCutGivesTheWholeConversion) {
  std::mt19937 rng(23);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = round % 2 ? ConsonantHeavyText(rng, 20) : RandomRomajiText(rng, 20);
    const size_t cut = RomajiCut(text);
    ASSERT_LE(cut, text.size());
    for (int follow = 0; follow < 4; ++follow) {
      const std::string more = follow == 0 ? "" : ConsonantHeavyText(rng, 6);
      const std::string whole = text + more;
      ASSERT_EQ(Hex(Convert(whole.substr(0, cut)) + Convert(whole.substr(cut))),
                Hex(Convert(whole)))
          << "text " << Hex(text) << " cut at " << cut << " then " << Hex(more);
    }
  }
  const struct {
    std::string text;
    size_t held;  // the most bytes after the cut
  } runs[] = {
      {std::string(100000, 'k'), 8},
      {std::string(100000, 'n'), 8},
      {std::string(99999, 'N'), 8},
      {"a" + std::string(50000, 'k') + std::string(50001, 'n'), 8},
      {std::string(30000, 'x') + "ka" + std::string(1000, 's'), 8},
  };
  for (const auto& run : runs)
    EXPECT_LE(run.text.size() - RomajiCut(run.text), run.held) << run.text.substr(0, 20);
  EXPECT_EQ(RomajiCut(""), 0u);
  EXPECT_EQ(RomajiCut("k"), 0u);
  EXPECT_EQ(RomajiCut("ka\x82"), 2u);  // not after a lead byte whose trail is still to come
}
