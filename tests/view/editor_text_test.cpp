// What the refresh keeps of the editor's text between changes, against the whole-text paths
// it stands in for: detection after any sequence of edits, and layouts that begin at a
// checkpoint of the line index against layouts from the first byte.
#include "view/editor_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "display/layout.h"
#include "support/hex.h"
#include "support/random_text.h"
#include "view/form.h"

namespace {

// Pieces that steer detection, decoding and the layout: ESC sequences, lead and trail bytes,
// line ends, romaji, NUL.
const std::vector<std::string> kPieces = {"ka",       "kya",
                                          "n",        "shi",
                                          " ",        "\r\n",
                                          "\r",       "\n",
                                          "\x1B$B",   "\x1B(B",
                                          "\x1B",     "$",
                                          "0!",       "\x82",
                                          "\x82\xA0", "\x88\x9F",
                                          "\xEA",     "\xEB",
                                          "\xB1",     "\x40",
                                          "\r\n\r\n", std::string(1, '\0')};

Reading WholeDetect(std::string_view s) {
  return DetectCode(reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

TEST(EditorText, DetectionFollowsAnySequenceOfEdits) {
  std::mt19937 rng(11);
  for (int round = 0; round < 300; ++round) {
    EditorText text;
    text.Assign(RandomPieces(rng, kPieces, 30));
    for (int edit = 0; edit < 40; ++edit) {
      // Detection is asked for now and then, as refreshes come between edits.
      if (rng() % 2) {
        ASSERT_EQ(text.Detected(), WholeDetect(text.Bytes())) << Hex(text.Bytes());
      }
      const size_t pos = rng() % (text.Bytes().size() + 1);
      const size_t removed = rng() % 4 == 0 ? 0 : rng() % 6;  // may split a pair
      text.Replace(pos, removed, RandomPieces(rng, kPieces, rng() % 3 == 0 ? 0 : 3));
    }
    ASSERT_EQ(text.Detected(), WholeDetect(text.Bytes())) << Hex(text.Bytes());
  }
}

// Many short lines of every kind, so that the index has checkpoints to begin at.
std::string LongText(std::mt19937& rng) {
  std::string s;
  const size_t size = 2000 + rng() % 30000;
  while (s.size() < size)
    s += RandomPieces(rng, kPieces, 12);
  return s;
}

TEST(LineIndex, LaysOutAsTheLayoutFromTheFirstByte) {
  std::mt19937 rng(5);
  for (int round = 0; round < 120; ++round) {
    EditorText text;
    text.Assign(LongText(rng));
    // Now and then without any NUL, so that every line can be reached.
    std::string bytes(text.Bytes());
    if (rng() % 2) {
      bytes.erase(std::remove(bytes.begin(), bytes.end(), '\0'), bytes.end());
      text.Assign(bytes);
    }
    const Reading mode = kReadings[rng() % 4];
    const int w = int(rng() % 60), h = int(rng() % 60);
    for (int k = 0; k < 5; ++k) {
      const int32_t first_line = int32_t(rng() % 3000);
      Surface expected(w, h), got(w, h);
      LazyText whole = DecodedText(bytes, mode);
      const LayoutResult want = LayOutText(whole, first_line, expected);
      const LayoutResult have = text.Lines(mode).LayOut(first_line, got);
      ASSERT_EQ(have.more, want.more)
          << ReadingName(mode) << " " << first_line << " " << w << "x" << h;
      ASSERT_EQ(have.up, want.up) << ReadingName(mode) << " " << first_line << " " << w << "x" << h;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
          ASSERT_EQ(got.IsDot(x, y), expected.IsDot(x, y))
              << ReadingName(mode) << " line " << first_line;
      }
    }
  }
}

}  // namespace

namespace {

TEST(LaidOutStream, GivesTheWholeTextsBytesHoweverTheTextIsCut) {
  std::mt19937 rng(17);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = RandomPieces(rng, kPieces, 40);
    const Reading mode = kReadings[rng() % 4];
    LaidOutStream stream(mode);
    std::string out;
    for (size_t at = 0; at < text.size() && !stream.Ended();) {
      const size_t n = std::min(text.size() - at, size_t(rng() % 7));
      stream.Feed(std::string_view(text).substr(at, n), false, out);
      at += n;
    }
    stream.Feed({}, true, out);
    ASSERT_EQ(Hex(out), Hex(LaidOutBytes(text, mode)))
        << "mode " << ReadingName(mode) << ": " << Hex(text);
  }
}

// Text without a vowel, given in pieces, from a file or standard input: the stream holds a
// few letters of it at a time, not the whole run, and gives what the whole text gives.
TEST(LaidOutStream, HoldsLittleOfALongRunWithoutAVowel) {
  const size_t kPiece = 4096;
  const std::string runs[] = {
      std::string(1 << 20, 'k'), std::string(1 << 20, 'n'), std::string((1 << 20) + 1, 'n') + "ya",
      "a" + std::string(300000, 'k') + "nnnnnyo" + std::string(300001, 'N')};
  for (const std::string& text : runs) {
    LaidOutStream stream(Reading::kRomaji);
    std::string out;
    size_t most_held = 0;
    for (size_t at = 0; at < text.size(); at += kPiece) {
      stream.Feed(std::string_view(text).substr(at, kPiece), false, out);
      most_held = std::max(most_held, stream.HeldBytes());
    }
    stream.Feed({}, true, out);
    EXPECT_LE(most_held, kPiece + 16) << text.substr(0, 8);
    EXPECT_EQ(out, LaidOutBytes(text, Reading::kRomaji)) << text.substr(0, 8);
  }
}

}  // namespace
