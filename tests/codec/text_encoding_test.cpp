// A file's text in its encoding to and from the editor's characters, the Shift-JIS codes of
// the JIS readings, and the command-line tool's conversions, against iconv.
#include "codec/text_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "codec/cp932_codec.h"
#include "reference/iconv_text.h"
#include "support/hex.h"

namespace {

// iconv's CP932 encoder is the reference here: what it writes is what the codec must write, and
// what it refuses must become one '?' with one lost character counted.
TEST(ShiftJisText, EveryCharacterThatIconvsCp932TakesGetsItsCode) {
  // iconv's CP932 encoder also takes the JIS readings of the codes whose characters its
  // decoder gives differently; everything else is '?' and counted as lost.
  IconvText to_cp932("CP932", "WCHAR_T"), from_cp932("WCHAR_T", "CP932");
  int one_way = 0;
  for (wchar_t c = 0x80; c < 0x10000; ++c) {
    // Surrogates are no characters of their own, and the escape range stands for raw bytes rather
    // than characters, so neither has an iconv counterpart to compare with.
    if ((c >= 0xD800 && c <= 0xDFFF) || (c >= kByteEscapeBase && c <= kByteEscapeBase + 0xFF))
      continue;
    // The converter's input is the in-memory bytes of one wchar_t, which is what "WCHAR_T" reads.
    const std::string_view wide(reinterpret_cast<const char*>(&c), sizeof c);
    const std::optional<std::string> want = to_cp932(wide);
    const FileText got = FileTextFromEditor(std::wstring(1, c), TextEncoding::kShiftJis);
    if (!want) {
      ASSERT_EQ(got.bytes, "?") << std::hex << int(c);
      ASSERT_EQ(got.unheld, 1u) << std::hex << int(c);
      continue;
    }
    ASSERT_EQ(Hex(got.bytes), Hex(*want)) << std::hex << int(c);
    ASSERT_EQ(got.unheld, 0u);
    // Counts the codes iconv's decoder reads back as another character; these one-way characters
    // are still written with iconv's bytes, and there must be nine of them.
    one_way += from_cp932(*want) != wide;
  }
  EXPECT_EQ(one_way, 9);
}

TEST(ShiftJisText, JisReadingsOfShiftJisCodesTakeThoseCodes) {
  // Where iconv's SHIFT_JIS (the JIS mapping) and CP932 read a code differently, the JIS
  // reading, pasted from a GTK program, keeps the code.
  IconvText from_jis("UTF-8", "SHIFT_JIS"), from_cp932("UTF-8", "CP932");
  int found = 0;
  // Codes below 0x100 are tried as single bytes, and larger ones as a lead byte followed by a
  // trail byte; for example, 0x815C becomes the bytes 81 5C.
  for (unsigned code = 0x20; code < 0x10000; ++code) {
    std::string bytes =
        code < 0x100 ? std::string(1, char(code)) : std::string{char(code >> 8), char(code & 0xFF)};
    const unsigned lead = code >> 8;
    // Only leads 0x81-0x9F and 0xE0-0xFC begin a pair, so a code such as 0xA1xx is skipped.
    if (code >= 0x100 && !((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)))
      continue;
    const std::optional<std::string> jis = from_jis(bytes);
    // Left are the codes that SHIFT_JIS can read and that it reads unlike CP932.
    if (!jis || jis == from_cp932(bytes))
      continue;
    ++found;
    // The JIS reading goes in as UTF-8 file text and comes out as Shift-JIS, so the codec has to
    // map it back to the code it was read from.
    const FileText got =
        FileTextFromEditor(EditorFromFileText(*jis, TextEncoding::kUtf8), TextEncoding::kShiftJis);
    EXPECT_EQ(Hex(got.bytes), Hex(bytes)) << *jis;
  }
  EXPECT_EQ(found, 8);  // 0x5C, 0x7E and the six of row 1
  // The em dash is the other reading of 0x815C.
  EXPECT_EQ(Hex(FileTextFromEditor(L"\x2014", TextEncoding::kShiftJis).bytes), "81 5C ");
}

TEST(ShiftJisText, LostCharactersAreCountedWhereTheFirstIs) {
  const FileText text =
      FileTextFromEditor(L"ab\n c\x1F600\x3042\xF782\x2603", TextEncoding::kShiftJis);
  // LF is written as CR LF; U+1F600 and U+2603 have no Shift-JIS bytes and each become '?'; the
  // escape character gives back its single byte 0x82.
  EXPECT_EQ(text.bytes, "ab\r\n c?\x82\xA0\x82?");
  // Two characters are lost, and the position given is that of the first one, U+1F600.
  EXPECT_EQ(text.unheld, 2u);
  EXPECT_EQ(text.first_line, 2u);
  // Line and column are counted from 1: U+1F600 is the third character of the second line.
  EXPECT_EQ(text.first_column, 3u);
  // UTF-8 holds every character, so nothing is lost.
  EXPECT_EQ(FileTextFromEditor(L"\x1F600", TextEncoding::kUtf8).unheld, 0u);
}

TEST(InputConversion, ValidInputConvertsAsIconvDoes) {
  const std::string sample = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E kana\r\n\xEF\xBD\xB1\n";
  const std::optional<std::string> sjis = IconvText("CP932", "UTF-8")(sample);
  ASSERT_TRUE(sjis);
  // Both the UTF-8 and the EUC-JP form of the same sample must give the bytes iconv gives, line
  // ends included.
  EXPECT_EQ(Hex(ShiftJisFromInput(sample, InputEncoding::kUtf8).bytes), Hex(*sjis));
  const std::optional<std::string> euc = IconvText("EUC-JP", "UTF-8")(sample);
  ASSERT_TRUE(euc);
  EXPECT_EQ(Hex(ShiftJisFromInput(*euc, InputEncoding::kEucJp).bytes), Hex(*sjis));
  // A leading UTF-8 byte order mark is dropped.
  EXPECT_EQ(ShiftJisFromInput("\xEF\xBB\xBF"
                              "a",
                              InputEncoding::kUtf8)
                .bytes,
            "a");
  // Shift-JIS input is copied as it stands, even bytes that begin no character.
  EXPECT_EQ(ShiftJisFromInput("\x80\xFF", InputEncoding::kShiftJis).bytes, "\x80\xFF");
  const std::optional<std::string> utf8 = IconvText("UTF-8", "CP932")(*sjis);
  ASSERT_TRUE(utf8);
  EXPECT_EQ(Hex(Utf8FromShiftJis(*sjis)), Hex(*utf8));
  // A lone 0x80 and a lead byte 0x82 with nothing after it are no characters, and each becomes
  // U+FFFD, EF BF BD.
  EXPECT_EQ(Utf8FromShiftJis("\x80"
                             "A\x82"),
            "\xEF\xBF\xBD"
            "A\xEF\xBF\xBD");
}

TEST(InputConversion, InvalidInputStopsAtItsFirstBadByte) {
  // bad_at is the byte offset where the first bad sequence begins; incomplete means the input
  // ended inside a character rather than holding a wrong byte.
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

// Empty and ASCII-only text has nothing beyond ASCII and so stays Shift-JIS; a byte order mark
// alone is enough for UTF-8; any invalid or cut-off sequence anywhere gives Shift-JIS.
TEST(GuessedEncoding, ValidUtf8BeyondAsciiIsUtf8AndEverythingElseShiftJis) {
  const struct {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
  } cases[] = {
      {"empty", "", TextEncoding::kShiftJis},
      {"ASCII only", "romaji desu\r\n", TextEncoding::kShiftJis},
      {"ISO-2022-JP (ASCII bytes)", "\x1B$B$3$s\x1B(B\r\n", TextEncoding::kShiftJis},
      {"UTF-8 kana", "\xE3\x81\x82\xE3\x81\x84\r\n", TextEncoding::kUtf8},
      {"UTF-8 with a byte order mark only", "\xEF\xBB\xBF", TextEncoding::kUtf8},
      {"UTF-8, four-byte character", "ok \xF0\x9F\x98\x80", TextEncoding::kUtf8},
      {"Shift-JIS kana", "\x82\xA0\x82\xA2\r\n", TextEncoding::kShiftJis},
      {"Shift-JIS half-width kana", "\xB1\xB2\xB3", TextEncoding::kShiftJis},
      {"UTF-8 cut off at the end", "\xE3\x81\x82\xE3\x81", TextEncoding::kShiftJis},
      {"UTF-8 then one stray byte", "\xE3\x81\x82 \x80", TextEncoding::kShiftJis},
      {"overlong form", "\xC0\xAF", TextEncoding::kShiftJis},
      {"surrogate", "\xED\xA0\x80", TextEncoding::kShiftJis},
      // \x88\x9F (亜) followed by \x82\xA0 happens to be no valid UTF-8 either.
      {"Shift-JIS kanji", "\x88\x9F\x82\xA0", TextEncoding::kShiftJis},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GuessedEncoding(c.bytes), c.encoding) << c.name;
}

}  // namespace
