#include "decode/jis.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "reference/iconv_text.h"
#include "support/hex.h"
#include "support/random_text.h"

namespace {

constexpr Reading kJis = Reading::kJis;
constexpr Reading kRaw = Reading::kRawJis;  // JIS without escapes

struct Decoded {
  std::string bytes;  // up to, not including, the NUL
  int result;
};

// Decodes into a buffer of exactly the promised size, followed by guard bytes that must stay.
Decoded Decode(const std::string& in, Reading mode) {
  constexpr unsigned char kGuard = 0xCC;
  std::vector<unsigned char> out(in.size() + 1 + 8, kGuard);
  const int result =
      JisToSjis(out.data(), reinterpret_cast<const unsigned char*>(in.c_str()), mode);
  for (size_t i = std::strlen(in.c_str()) + 1; i < out.size(); ++i) {
    EXPECT_EQ(out[i], kGuard) << "written past the room at " << i;
  }
  return {reinterpret_cast<const char*>(out.data()), result};
}

struct JisCase {
  Reading mode;
  std::string in;
  std::string out;
  int result;
};

void PrintTo(const JisCase& c, std::ostream* os) {
  *os << ReadingName(c.mode) << ": " << Hex(c.in);
}

class JisCases : public testing::TestWithParam<JisCase> {};

TEST_P(JisCases, DecodesToShiftJis) {
  const JisCase& c = GetParam();
  const Decoded d = Decode(c.in, c.mode);
  EXPECT_EQ(Hex(d.bytes), Hex(c.out)) << ReadingName(c.mode) << ", input " << Hex(c.in);
  EXPECT_EQ(d.result, c.result);
}

// ESC is 0x1B; literals are split where a hex escape would swallow the next character.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, JisCases,
    testing::Values(JisCase{kJis, "\x1B$B\x24\x22\x24\x24\x1B(BA",
                            "\x82\xA0\x82\xA2"
                            "A",
                            1},
                    JisCase{kJis, "abc", "abc", 1},
                    // In the two-byte state the line end is read as a pair.
                    JisCase{kJis, "\x1B$B\x30\x21\r\n", "\x88\x9F\x81\xA1", 1},
                    JisCase{kJis, "\x1B$B\x30\x21\x1B(B\r\n", "\x88\x9F\r\n", 1},
                    JisCase{kJis, "\x1B$@\x24\x22\x1B(J1",
                            "\x82\xA0"
                            "1",
                            1},
                    JisCase{kRaw, "\x24\x22\x24\x24", "\x82\xA0\x82\xA2", 1},
                    JisCase{kJis, "\x24\x22\x24\x24", "\x24\x22\x24\x24", 1},
                    // 'C' begins a pair that the input does not finish.
                    JisCase{kRaw, "ABC", "\x91\x61", 0},
                    // Without escapes a '$' brings back the two-byte state and begins its own pair.
                    JisCase{kRaw, "\x1B(Babc\x24\x22", "abc\x82\xA0", 1},
                    JisCase{kJis, "\x1B(Babc\x24\x22", "abc$\x22", 1},
                    JisCase{kRaw, "\x1B(J$B", "\x82\xC0", 1},
                    JisCase{kJis,
                            "\x1B"
                            "x",
                            "\x1B"
                            "x",
                            1},
                    JisCase{kRaw,
                            "\x1B"
                            "x",
                            "\x81\xA1", 1},
                    JisCase{kJis, "\x1B(I1", "\x1B(I1", 1},
                    // An ESC on the second byte of a pair is paired, and its sequence is lost.
                    JisCase{kJis, "\x1B$B\x24\x1B(B", "\x81\xA1\x84\xC0", 1},
                    JisCase{kJis, "", "", 1}, JisCase{kRaw, "", "", 1}, JisCase{kRaw, "$", "", 0},
                    // An ESC at the very end, or with only part of a sequence after it.
                    JisCase{kJis, "a\x1B", "a\x1B", 1}, JisCase{kJis, "\x1B(", "\x1B(", 1},
                    JisCase{kRaw, "\x1B(", "\x81\xA1", 1}, JisCase{kJis, "\x1B$B\x1B", "", 0},
                    // A sequence that switches to the state already in force changes nothing.
                    JisCase{kJis, "\x1B(Ba\x1B$B\x1B$@\x24\x22", "a\x82\xA0", 1}));

struct PairCase {
  unsigned char j1, j2, s1, s2;
};

TEST(JisPairToSjis, MapsTheCornersOfTheCodeSpace) {
  const PairCase cases[] = {
      {0x21, 0x21, 0x81, 0x40},  // ideographic space
      {0x21, 0x5F, 0x81, 0x7E},  // odd row: last trail below 0x7F
      {0x21, 0x60, 0x81, 0x80},  // odd row: first trail above 0x7F
      {0x22, 0x21, 0x81, 0x9F},  // even row
      {0x5E, 0x7E, 0x9F, 0xFC}, {0x5F, 0x21, 0xE0, 0x40}, {0x75, 0x21, 0xEB, 0x40},
      {0x7E, 0x7E, 0xEF, 0xFC}, {0x20, 0x21, 0x81, 0xA1}, {0x21, 0x7F, 0x81, 0xA1},
      {0x7F, 0x21, 0x81, 0xA1}, {0x21, 0x20, 0x81, 0xA1}, {0xA1, 0xA1, 0x81, 0xA1},
  };
  for (const PairCase& c : cases) {
    unsigned char a = c.j1, b = c.j2;
    JisPairToSjis(a, b);
    EXPECT_EQ(a, c.s1) << std::hex << int(c.j1) << ' ' << int(c.j2);
    EXPECT_EQ(b, c.s2) << std::hex << int(c.j1) << ' ' << int(c.j2);
  }
}

// Every character that iconv knows in JIS X 0208 must decode to the Shift-JIS bytes that
// iconv gives for it.
TEST(JisToSjis, AgreesWithIconvOnEveryJisX0208Character) {
  IconvText to_sjis("CP932", "ISO-2022-JP");
  ASSERT_TRUE(to_sjis.Ok());
  int compared = 0;
  for (int j1 = 0x21; j1 <= 0x7E; ++j1) {
    for (int j2 = 0x21; j2 <= 0x7E; ++j2) {
      std::string in = "\x1B$B";
      in += static_cast<char>(j1);
      in += static_cast<char>(j2);
      in += "\x1B(B";
      const std::optional<std::string> expected = to_sjis(in);
      if (!expected)
        continue;  // unassigned, or no Shift-JIS form in iconv's tables
      EXPECT_EQ(Hex(Decode(in, kJis).bytes), Hex(*expected)) << std::hex << j1 << ' ' << j2;
      ++compared;
    }
  }
  EXPECT_GT(compared, 6000);
}

// Random JIS-like text: the bytes that steer the decoder, plain bytes, line ends, high bytes
// and the odd NUL, which ends the input.
std::string RandomJis(std::mt19937& rng) {
  static const std::vector<std::string> kPieces = {
      "\x1B$B", "\x1B$@", "\x1B(B", "\x1B(J", "\x1B", "\x1B(", "\x1B$", "$", "(",   "B",
      "\r\n",   "0!",     "$\"",    "a",      "\x80", "\xFF",  " ",     "~", "\x7F"};
  std::string s = RandomPieces(rng, kPieces, 40);
  if (rng() % 3 == 0)
    s.insert(rng() % (s.size() + 1), 1, '\0');
  return s;
}

TEST(JisReader, PiecesJoinToTheWholeDecodingWithItsNul) {
  std::mt19937 rng(2024);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = RandomJis(rng);
    const Reading mode = rng() % 2 ? kRaw : kJis;
    const Decoded whole = Decode(text, mode);  // stops at the first NUL
    const std::string expected = whole.bytes + '\0';

    JisReader reader(text, mode);
    std::string joined;
    size_t want = 0;
    while (true) {
      want = round % 3 == 0 ? 1 : std::uniform_int_distribution<size_t>(1, 12)(rng);
      const size_t before = joined.size();
      if (!reader.Next(joined, want)) {
        break;
      }
      const size_t got = joined.size() - before;
      ASSERT_GT(got, 0u);
      // Short of `want` only with the last piece; past it by at most one pair's overshoot.
      if (joined.back() != '\0' || joined.size() < expected.size()) {
        EXPECT_GE(got, want);
      }
      EXPECT_LE(got, want + 1);
    }
    ASSERT_EQ(Hex(joined), Hex(expected)) << ReadingName(mode) << ", input " << Hex(text);
    EXPECT_FALSE(reader.Next(joined, 1));
  }
}

// The decoder copies and converts whole runs a word at a time: texts whose runs end at every
// offset within and across those words, each run ended in every way the decoder tells apart.
std::vector<std::string> RunEdges() {
  const std::string starts[] = {"", "\x1B$B"};
  // After a run: back to either state, a stray or cut ESC, a NUL, a pair cut by a NUL, an
  // ESC on a pair's second byte, or the end.
  const std::string ends[] = {
      "\x1B(B",  "\x1B$B", "\x1B", "\x1B(", std::string("\0", 1), std::string("0\0", 2),
      "0\x1B(B", ""};
  std::vector<std::string> texts;
  for (const std::string& start : starts) {
    for (size_t run = 0; run <= 20; ++run) {
      for (const std::string& end : ends) {
        std::string text = start;
        for (size_t i = 0; i < run; ++i) {
          text += static_cast<char>(0x30 + i % 0x1F);  // a kanji row, or plain bytes
          text += static_cast<char>(0x21 + i * 7 % 0x5E);
        }
        texts.push_back(text + end + "A\x24\x22z");
      }
    }
  }
  return texts;
}

// The NUL-terminated form is the reference for the other entry points.
TEST(JisToSjis, EveryEntryPointGivesTheSameBytesForRunsEndingAnywhere) {
  std::mt19937 rng(7);
  std::vector<std::string> texts = RunEdges();
  for (int round = 0; round < 1000; ++round) {
    texts.push_back(RandomJis(rng));
  }
  for (const std::string& text : texts) {
    for (const Reading mode : {kJis, kRaw}) {
      SCOPED_TRACE(std::string(ReadingName(mode)) + ", input " + Hex(text));
      const Decoded whole = Decode(text, mode);

      // The form that takes a length finds the NUL itself, and keeps to length + 1 bytes.
      constexpr unsigned char kGuard = 0xCC;
      std::vector<unsigned char> out(text.size() + 1 + 8, kGuard);
      const size_t length = JisToSjis(
          out.data(), reinterpret_cast<const unsigned char*>(text.data()), text.size(), mode);
      ASSERT_EQ(length, whole.bytes.size());
      EXPECT_EQ(Hex(std::string(out.begin(), out.begin() + length)), Hex(whole.bytes));
      EXPECT_EQ(out[length], 0);
      for (size_t i = text.size() + 1; i < out.size(); ++i) {
        EXPECT_EQ(out[i], kGuard) << "written past the room at " << i;
      }

      // The stream, with the text cut in two at every offset.
      for (size_t cut = 0; cut <= text.size(); ++cut) {
        JisStream stream(mode);
        std::string joined;
        stream.Feed(std::string_view(text).substr(0, cut), false, joined);
        stream.Feed(std::string_view(text).substr(cut), true, joined);
        ASSERT_EQ(Hex(joined), Hex(whole.bytes + '\0')) << "cut at " << cut;
      }
    }
  }
}

// Where the runs are valid JIS, the system's tables say what they decode to.
TEST(JisToSjis, AgreesWithIconvOnRunsOfEveryLength) {
  IconvText to_sjis("CP932", "ISO-2022-JP");
  ASSERT_TRUE(to_sjis.Ok());
  for (size_t run = 0; run <= 20; ++run) {
    std::string plain, pairs;
    for (size_t i = 0; i < run; ++i) {
      plain += static_cast<char>('a' + i % 26);
      pairs += static_cast<char>(0x30 + i % 0x1F);  // rows 0x30-0x4E are fully assigned
      pairs += static_cast<char>(0x21 + i * 7 % 0x5E);
    }
    const std::string text =
        plain + "\x1B$B" + pairs + "\x1B(B" + plain + "\x1B$B" + pairs + "\x1B(B\r\n";
    const std::optional<std::string> expected = to_sjis(text);
    ASSERT_TRUE(expected) << Hex(text);
    EXPECT_EQ(Hex(Decode(text, kJis).bytes), Hex(*expected)) << Hex(text);
  }
}

TEST(JisReader, GivesEverythingInOnePieceWhenAskedForEnough) {
  const std::string text = "\x1B$B\x24\x22\x1B(Bab";
  JisReader reader(text, kJis);
  std::string out;
  ASSERT_TRUE(reader.Next(out, 4096));
  EXPECT_EQ(Hex(out), Hex(std::string("\x82\xA0"
                                      "ab",
                                      4) +
                          '\0'));
  EXPECT_FALSE(reader.Next(out, 4096));
}

}  // namespace
