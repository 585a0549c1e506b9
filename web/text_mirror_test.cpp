// The page's mirror against converting the whole text: after any run of edits, anywhere in
// a text many checkpoints long, the core's bytes are the bytes of the editor's units.
#include "text_mirror.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "codec/cp932_codec.h"

namespace {

// Units weighted towards those whose bytes differ in length: line breaks (2), kana and
// kanji (2), half-width kana and ASCII (1), escapes (1), surrogate pairs ('?' and nothing),
// a lone CR and a character Shift-JIS cannot hold ('?').
std::u16string RandomUnits(std::mt19937& rng, size_t n) {
  static const std::u16string kPicks[] = {u"a",      u"\n",     u"\x3042",       u"\x6F22",
                                          u"\xFF71", u"\xF782", u"\xD83D\xDE00", u"\r",
                                          u"\x00E9", u" "};
  std::u16string units;
  while (units.size() < n)
    units += kPicks[rng() % std::size(kPicks)];
  return units;
}

class TextMirrorTest : public ::testing::Test {
 protected:
  void Reset(std::u16string units) {
    doc_ = std::move(units);
    mirror_.Reset(BytesOfUnits(doc_), doc_);
  }
  void Edit(size_t at, size_t removed, const std::u16string& inserted) {
    const std::u16string gone = doc_.substr(at, removed);
    doc_.replace(at, removed, inserted);
    mirror_.Replace(at, gone, inserted);
  }

  std::u16string doc_;
  EditorText text_;
  TextMirror mirror_{text_, [this](size_t from, size_t to) {
                       EXPECT_LE(to, doc_.size());
                       return doc_.substr(from, to - from);
                     }};
};

TEST_F(TextMirrorTest, RandomEditsKeepTheBytesOfTheWholeText) {
  std::mt19937 rng(932);
  Reset(RandomUnits(rng, 30000));  // several checkpoints
  for (int i = 0; i < 400; ++i) {
    // Keep edits off the middle of a surrogate pair, as the editor does.
    auto boundary = [&](size_t at) {
      while (at > 0 && at < doc_.size() && doc_[at] >= 0xDC00 && doc_[at] <= 0xDFFF)
        --at;
      return at;
    };
    const size_t at = boundary(rng() % (doc_.size() + 1));
    size_t end = boundary(std::min(doc_.size(), at + (i % 10 == 0 ? rng() % 9000 : rng() % 4)));
    if (end < at)
      end = at;
    const size_t length = i % 10 == 5 ? rng() % 9000 : rng() % 3;
    Edit(at, end - at, RandomUnits(rng, length));
    ASSERT_EQ(text_.Bytes(), BytesOfUnits(doc_)) << "after edit " << i;
  }
}

TEST_F(TextMirrorTest, TypingFarDownALongTextLeavesCheckpointsBehind) {
  // One character at a time at the end, and then at the start, of a text that grew from
  // nothing: the walk from the first checkpoint must not miss a byte.
  Reset(u"");
  std::mt19937 rng(1);
  for (int i = 0; i < 12000; ++i) {
    Edit(doc_.size(), 0, RandomUnits(rng, 1));
    if (i % 1000 == 999)
      ASSERT_EQ(text_.Bytes(), BytesOfUnits(doc_)) << "after key " << i;
  }
  for (int i = 0; i < 50; ++i)
    Edit(0, 0, u"\x3042");
  Edit(doc_.size() - 1, 1, u"");
  EXPECT_EQ(text_.Bytes(), BytesOfUnits(doc_));
}

TEST(TextMirrorUnits, EachUnitConvertsOnItsOwn) {
  const struct {
    std::u16string units;
    std::string bytes;
  } cases[] = {
      {u"a\nb", "a\r\nb"},     {u"\r", "\r"},
      {u"\x3042", "\x82\xA0"}, {u"\xD83D\xDE00", "?"},  // beyond the BMP: one '?'
      {u"\xD83D", "?"},                                 // a lone high surrogate
      {u"\xDE00", ""},                                  // a low surrogate alone gives nothing
      {u"\xF782", "\x82"},                              // an escape is its byte
      {u"\x20AC", "?"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BytesOfUnits(c.units), c.bytes);
  EXPECT_EQ(CharsOfUnits(u"\xD83D\xDE00x\xDE00"), std::wstring(L"\x1F600x\xFFFD"));
}

}  // namespace
