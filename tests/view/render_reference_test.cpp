// The render pass against its literal reference on random texts, sizes, readings and scroll
// positions.
#include "reference/render_reference.h"

#include <random>
#include <string>
#include <vector>

#include "support/random_text.h"
#include "view_fixture.h"

namespace {

// Mixes romaji, JIS escapes (whole and cut short), Shift-JIS pairs, lone lead bytes, every
// line-end form, control bytes and a NUL, so that each branch of the pass meets them at random
// places.
std::string RandomText(std::mt19937& rng) {
  static const std::vector<std::string> kPieces = {"a",        "ka",
                                                   "kya",      "n",
                                                   "nn",       "shi",
                                                   "tsu",      "K",
                                                   "Q",        "'",
                                                   " ",        "1",
                                                   "\r\n",     "\r",
                                                   "\n",       "\x1B$B",
                                                   "\x1B(B",   "\x1B(J",
                                                   "\x1B",     "$",
                                                   "\"",       "0!",
                                                   "\x82\xA0", "\x88\x9F",
                                                   "\x87\x40", "\x82",
                                                   "\xEA\xA4", "\x98\x73",
                                                   "\xB1",     "\xEB",
                                                   "\xFF",     "\x80",
                                                   "\t",       std::string(1, '\0')};
  return RandomPieces(rng, kPieces, 59);
}

using RenderReferenceTest = ViewTest;

TEST_F(RenderReferenceTest, MatchesTheLiteralPassOnRandomInput) {
  // A fixed seed makes every round repeatable; the trace below names the round that failed.
  std::mt19937 rng(20261211);
  for (int round = 0; round < 6000; ++round) {
    const std::string text = RandomText(rng);
    const Reading mode = kReadings[rng() % 4];
    // Widths 0-69 and heights 0-44 include zero and sizes narrower or lower than one cell.
    const int w = int(rng() % 70);
    const int h = int(rng() % 45);
    const int32_t first = int32_t(rng() % 4);
    // The state and the buttons are set before each pass, varied by round, so that a button the
    // pass leaves alone can be told apart from one it sets.
    view.SetState({.first_line = first, .more = true});
    SetSize(w, h);
    form.EnableButton(ControlId::kUp, round % 2);
    form.EnableButton(ControlId::kDown, round % 3 == 0);
    const bool up_before = Up(), down_before = Down();
    form.SetEditorText(text);
    Click(mode);  // the pass, in the reading of the button

    const RenderOutcome want = RenderReference(text, mode, first, w, h);
    // Row-major like the reference's dots: (x, y) at y * w + x, one byte per dot.
    std::vector<uint8_t> got(size_t(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        got[size_t(y) * w + x] = form.Viewer().IsDot(x, y);
    SCOPED_TRACE(::testing::Message() << "round " << round << " mode " << ReadingName(mode)
                                      << " size " << w << "x" << h << " first " << first);
    ASSERT_EQ(got, want.dots);
    ASSERT_EQ(State().more, want.more != 0);
    // The reference gives -1 when the pass leaves a button untouched; the button must then keep
    // its earlier state, otherwise 1 means enabled.
    ASSERT_EQ(Down(), want.down < 0 ? down_before : want.down == 1);
    ASSERT_EQ(Up(), want.up < 0 ? up_before : want.up == 1);
    ASSERT_EQ(State().picked, want.picked == 1);
  }
}

}  // namespace
