// The Shift-JIS mirror of the editor's text follows every edit as converting the whole text
// again would give it.
#include "app/editor_mirror.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "codec/cp932_codec.h"
#include "support/hex.h"

namespace {

// Characters of one byte, of two, of none but an escape, a line break of two bytes, a lone
// CR, and characters that CP932 cannot hold (one '?' each).
const std::wstring kChars = L"ak \n\r\u3042\u6F22\uFF71\uF782\uF7A0\U0001F600\u00A2";

std::wstring RandomChars(std::mt19937& rng, size_t n) {
  std::wstring s;
  for (size_t i = 0; i < n; ++i)
    s += kChars[rng() % kChars.size()];
  return s;
}

TEST(EditorMirror, FollowsInsertionsAndDeletionsAnywhere) {
  std::mt19937 rng(932);
  for (int round = 0; round < 20; ++round) {
    std::wstring control = RandomChars(rng, rng() % 20000);
    EditorText text;
    EditorMirror mirror(
        text, [&control](size_t from, size_t to) { return control.substr(from, to - from); });
    mirror.Reset(Cp932FromEditor(control), control);
    for (int edit = 0; edit < 200; ++edit) {
      // Mostly near one place, as typing goes, now and then anywhere.
      const size_t at = rng() % (control.size() + 1);
      if (rng() % 3 == 0 && !control.empty()) {
        const size_t to = std::min(control.size(), at + rng() % 9000);
        mirror.Erase(at, to);
        control.erase(at, to - at);
      } else {
        const std::wstring chars = RandomChars(rng, rng() % 4 == 0 ? 6000 : 1 + rng() % 3);
        mirror.Insert(at, chars);
        control.insert(at, chars);
      }
      const std::string want = Cp932FromEditor(control);
      ASSERT_EQ(text.Bytes().size(), want.size()) << "round " << round << " edit " << edit;
      ASSERT_EQ(text.Bytes(), want) << "round " << round << " edit " << edit;
      const size_t probe = rng() % (control.size() + 1);
      ASSERT_EQ(mirror.ByteOffset(probe), Cp932FromEditor(control.substr(0, probe)).size());
    }
  }
}

}  // namespace
