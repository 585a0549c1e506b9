// A file's text in its encoding to and from the editor's characters, the Shift-JIS codes of
// the JIS readings, and the command-line tool's conversions, against iconv.
#include "codec/text_encoding.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "codec/cp932_codec.h"
#include "support/hex.h"

namespace {

// iconv's conversion of in; ok tells whether iconv took all of it.
std::string Iconv(const char* to, const char* from, std::string_view in, bool& ok) {
  const iconv_t cd = iconv_open(to, from);
  char out[64];
  char* src = const_cast<char*>(in.data());
  char* dst = out;
  size_t src_left = in.size(), dst_left = sizeof out;
  ok = iconv(cd, &src, &src_left, &dst, &dst_left) != size_t(-1) && src_left == 0;
  iconv_close(cd);
  return std::string(out, sizeof out - dst_left);
}

TEST(ShiftJisText, EveryCharacterThatIconvsCp932TakesGetsItsCode) {
  // iconv's CP932 encoder also takes the JIS readings of the codes whose characters its
  // decoder gives differently; everything else is '?' and counted as lost.
  int one_way = 0;
  for (wchar_t c = 0x80; c < 0x10000; ++c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || (c >= kByteEscapeBase && c <= kByteEscapeBase + 0xFF))
      continue;
    bool ok;
    const std::string want = Iconv(
        "CP932", "WCHAR_T", std::string_view(reinterpret_cast<const char*>(&c), sizeof c), ok);
    const FileText got = FileTextFromEditor(std::wstring(1, c), TextEncoding::kShiftJis);
    if (!ok) {
      ASSERT_EQ(got.bytes, "?") << std::hex << int(c);
      ASSERT_EQ(got.unheld, 1u) << std::hex << int(c);
      continue;
    }
    ASSERT_EQ(Hex(got.bytes), Hex(want)) << std::hex << int(c);
    ASSERT_EQ(got.unheld, 0u);
    bool decodes;
    const std::string back = Iconv("WCHAR_T", "CP932", want, decodes);
    one_way += back != std::string(reinterpret_cast<const char*>(&c), sizeof c);
  }
  EXPECT_EQ(one_way, 9);
}

TEST(ShiftJisText, JisReadingsOfShiftJisCodesTakeThoseCodes) {
  // Where iconv's SHIFT_JIS (the JIS mapping) and CP932 read a code differently, the JIS
  // reading, pasted from a GTK program, keeps the code.
  int found = 0;
  for (unsigned code = 0x20; code < 0x10000; ++code) {
    std::string bytes =
        code < 0x100 ? std::string(1, char(code)) : std::string{char(code >> 8), char(code & 0xFF)};
    const unsigned lead = code >> 8;
    if (code >= 0x100 && !((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)))
      continue;
    bool jis_ok, cp932_ok;
    const std::string jis = Iconv("UTF-8", "SHIFT_JIS", bytes, jis_ok);
    const std::string cp932 = Iconv("UTF-8", "CP932", bytes, cp932_ok);
    if (!jis_ok || jis == cp932)
      continue;
    ++found;
    const FileText got =
        FileTextFromEditor(EditorFromFileText(jis, TextEncoding::kUtf8), TextEncoding::kShiftJis);
    EXPECT_EQ(Hex(got.bytes), Hex(bytes)) << jis;
  }
  EXPECT_EQ(found, 8);  // 0x5C, 0x7E and the six of row 1
  // The em dash is the other reading of 0x815C.
  EXPECT_EQ(Hex(FileTextFromEditor(L"\x2014", TextEncoding::kShiftJis).bytes), "81 5C ");
}

TEST(ShiftJisText, LostCharactersAreCountedWhereTheFirstIs) {
  const FileText text =
      FileTextFromEditor(L"ab\n c\x1F600\x3042\xF782\x2603", TextEncoding::kShiftJis);
  EXPECT_EQ(text.bytes, "ab\r\n c?\x82\xA0\x82?");
  EXPECT_EQ(text.unheld, 2u);
  EXPECT_EQ(text.first_line, 2u);
  EXPECT_EQ(text.first_column, 3u);
  EXPECT_EQ(FileTextFromEditor(L"\x1F600", TextEncoding::kUtf8).unheld, 0u);
}

TEST(InputConversion, ValidInputConvertsAsIconvDoes) {
  const std::string sample = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E kana\r\n\xEF\xBD\xB1\n";
  bool ok;
  const std::string sjis = Iconv("CP932", "UTF-8", sample, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(Hex(ShiftJisFromInput(sample, InputEncoding::kUtf8).bytes), Hex(sjis));
  const std::string euc = Iconv("EUC-JP", "UTF-8", sample, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(Hex(ShiftJisFromInput(euc, InputEncoding::kEucJp).bytes), Hex(sjis));
  EXPECT_EQ(ShiftJisFromInput("\xEF\xBB\xBF"
                              "a",
                              InputEncoding::kUtf8)
                .bytes,
            "a");
  EXPECT_EQ(ShiftJisFromInput("\x80\xFF", InputEncoding::kShiftJis).bytes, "\x80\xFF");
  EXPECT_EQ(Hex(Utf8FromShiftJis(sjis)), Hex(Iconv("UTF-8", "CP932", sjis, ok)));
  EXPECT_EQ(Utf8FromShiftJis("\x80"
                             "A\x82"),
            "\xEF\xBF\xBD"
            "A\xEF\xBF\xBD");
}

TEST(InputConversion, InvalidInputStopsAtItsFirstBadByte) {
  const struct {
    InputEncoding from;
    std::string bytes;
    size_t bad_at;
    bool incomplete;
  } cases[] = {
      {InputEncoding::kUtf8,
       "ab\xFF"
       "cd",
       2, false},
      {InputEncoding::kUtf8, "\xEF\xBB\xBF\xE3\x81\x82\xC0\xAF", 6, false},
      {InputEncoding::kUtf8, "ab\xED\xA0\x80", 2, false},
      {InputEncoding::kUtf8, "ab\xE3\x81", 2, true},
      {InputEncoding::kUtf8, "ab\xE3\x41", 2, false},
      {InputEncoding::kEucJp, "ab\xA4\xA2\xA4", 4, true},
      {InputEncoding::kEucJp, "ab\xA4\x20", 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.bytes));
    const Converted got = ShiftJisFromInput(c.bytes, c.from);
    EXPECT_EQ(got.bad_at, c.bad_at);
    EXPECT_EQ(got.incomplete, c.incomplete);
  }
}

}  // namespace
