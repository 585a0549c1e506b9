// The layout on its own: which bytes it reads, how far it decodes, and the guess of the
// reading.
#include "display/layout.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "reference/plain_detect.h"
#include "support/hex.h"
#include "support/random_text.h"

namespace {

using namespace std::string_literals;

Reading Detect(const std::string& s) {
  return DetectCode(reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

TEST(DetectCode, FirstEscOrLeadByteDecides) {
  constexpr Reading kRomaji = Reading::kRomaji, kJis = Reading::kJis, kSjis = Reading::kSjis;
  const std::string plain(61, 'a');  // past the eight-byte steps, at an odd offset
  struct Case {
    std::string text;
    Reading mode;
  } cases[] = {
      {"", kRomaji},
      {"konnichiha\r\n", kRomaji},
      {"\xB1\xB2\xDF abc", kRomaji},  // half-width katakana are no lead bytes
      {"\xEB\xFC\x80\xA0", kRomaji},  // nor are these
      {"abc\x1B$B\x82\xA0", kJis},    // ESC first, Shift-JIS after it
      {"abc\x82\xA0\x1B$B", kSjis},   // lead byte first
      {"\x81\x1B", kSjis},            // the lead byte is not paired
      {"\xEA\x40", kSjis},
      {"a\0\x1B"s, kJis},  // the length counts, not a NUL
      {plain, kRomaji},
      {plain + "\xFC\xA0\xDF" + plain, kRomaji},
      {plain + "\x1B" + plain + "\x82\xA0", kJis},
      {plain + "\xEB\x9F", kSjis},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Detect(c.text), c.mode) << Hex(c.text);
}

TEST(DetectCode, AgreesWithThePlainLoopAtEveryAlignment) {
  // Runs of plain text longer and shorter than the eight-byte steps, high bytes that decide
  // nothing, and now and then a byte that decides, at the edges of each range.
  const std::vector<std::string> pieces = {"a",
                                           "romaji ",
                                           "konnichiha\r\n",
                                           std::string(9, 'x'),
                                           std::string(17, ' '),
                                           "\x1A",
                                           "\x1C",
                                           "\x7F",
                                           "\x80",
                                           "\xA0",
                                           "\xDF",
                                           "\xEB",
                                           "\xFF",
                                           "\x1B",
                                           "\x81",
                                           "\x9F",
                                           "\xE0",
                                           "\xEA"};
  std::mt19937 rng(1027);
  for (int round = 0; round < 20000; ++round) {
    const std::string text = RandomPieces(rng, pieces, 12);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t skip = 0; skip < 8 && skip <= text.size(); ++skip) {
      ASSERT_EQ(DetectCode(bytes + skip, text.size() - skip),
                PlainDetect(bytes + skip, text.size() - skip))
          << Hex(text.substr(skip));
    }
  }
}

TEST(LaidOutLength, EndsAtTheNulReadAsACharacter) {
  const struct {
    std::string text;
    size_t length;
  } cases[] = {
      {"", 0},          {"abc", 3},
      {"ab\0cd"s, 2},   {"\r\0x"s, 3},  // a CR takes the byte after it along, NUL or not
      {"\x82\0x"s, 3},                  // so does a lead byte
      {"\xEB\0x"s, 1},                  // 0xEB is no lead byte here
      {"a\x82"s, 2},                    // a lead byte at the very end
      {"\x82\r\0"s, 2},                 // the CR is the trail byte, so the NUL is read
  };
  for (const auto& c : cases)
    EXPECT_EQ(LaidOutLength(c.text), c.length) << Hex(c.text);
}

TEST(LayOutText, PairsBytesWhileDrawingButNotWhileSkippingLines) {
  // Drawn, the lead byte takes the CR as its trail byte and no line ends there; skipped,
  // the lead byte goes alone and the CR ends the first line.
  const std::string text = "\x82\r\nX";
  Surface skipped(40, 30);
  LazyText skipped_text(text);
  const LayoutResult r = LayOutText(skipped_text, 1, skipped);
  EXPECT_EQ(r.up, LayoutResult::Up::kEnable);
  EXPECT_FALSE(r.more);

  Surface alone(40, 30);
  LazyText x("X");
  LayOutText(x, 0, alone);
  for (int y = 0; y < 30; ++y) {
    for (int col = 0; col < 40; ++col)
      ASSERT_EQ(skipped.IsDot(col, y), alone.IsDot(col, y)) << col << ", " << y;
  }

  Surface drawn(40, 30);
  LazyText drawn_text(text);
  EXPECT_EQ(LayOutText(drawn_text, 0, drawn).up, LayoutResult::Up::kDisable);
  // The X follows the 12-dot cell and the LF's 6-dot cell on the first line.
  for (int y = 0; y < 10; ++y) {
    for (int col = 0; col < 6; ++col)
      ASSERT_EQ(drawn.IsDot(19 + col, 1 + y), alone.IsDot(1 + col, 1 + y)) << col << ", " << y;
  }
}

TEST(LayOutText, DecodesOnlyWhatItDraws) {
  // A long text decoded piece by piece: the layout stops asking at the bottom edge.
  size_t pieces = 0;
  LazyText text([&pieces](std::string& out) {
    if (pieces == 1000)
      return false;
    ++pieces;
    out.append(4096, 'A');
    return true;
  });
  Surface surface(100, 100);
  const LayoutResult r = LayOutText(text, 0, surface);
  EXPECT_TRUE(r.more);
  EXPECT_EQ(pieces, 1u);
}

}  // namespace
