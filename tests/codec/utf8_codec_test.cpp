// The editor boundary of a UTF-8 text: every byte string survives the trip through the
// control's characters, and valid UTF-8 reads as the characters iconv gives.
#include "codec/utf8_codec.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "codec/cp932_codec.h"
#include "reference/iconv_text.h"
#include "support/hex.h"
#include "support/random_text.h"

namespace {

// A byte string survives when reading it into the editor's characters and writing them back gives
// the same bytes.
std::string RoundTrip(const std::string& bytes) {
  return Utf8FromEditor(EditorFromUtf8(bytes));
}

TEST(Utf8Codec, ShortAndTroublesomeByteStringsSurvive) {
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      // Every one- and two-byte string, and each of them followed by 'x', so that a sequence cut
      // off before a plain byte is tried as well as one cut off at the end.
      for (const std::string& s : {std::string{char(a)}, std::string{char(a), char(b)},
                                   std::string{char(a), char(b), 'x'}}) {
        ASSERT_EQ(RoundTrip(s), s) << Hex(s);
      }
    }
  }
  // Every lead byte before up to three bytes around the edges of the continuation range.
  const unsigned char next[] = {0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xE3};
  // Leads from 0xC0 on include the overlong leads C0 and C1 and those above F4.
  for (int lead = 0xC0; lead < 0x100; ++lead) {
    for (unsigned char x : next)
      for (unsigned char y : next)
        for (unsigned char z : next) {
          const std::string s{char(lead), char(x), char(y), char(z)};
          ASSERT_EQ(RoundTrip(s), s) << Hex(s);
        }
  }
}

TEST(Utf8Codec, RandomByteStringsSurvive) {
  // A fixed seed makes a failure repeat on every run.
  std::mt19937 rng(8);
  // Bytes weighted towards UTF-8's lead and continuation bytes and the line ends.
  const std::vector<unsigned char> picks = {0x00, 0x0A, 0x0D, 0x1A, 0x80, 0x9C, 0xBF, 0xC0, 0xC2,
                                            0xDF, 0xE0, 0xE3, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  for (int i = 0; i < 20000; ++i) {
    const std::string s = RandomBytes(rng, picks, 40);
    ASSERT_EQ(RoundTrip(s), s) << Hex(s);
  }
}

// The UTF-8 bytes iconv gives for a code point.
std::string IconvUtf8(char32_t c) {
  // Static, so that the converter is opened only once over the million-odd calls.
  static IconvText utf8("UTF-8", "UTF-32LE");
  // The little-endian UTF-32 bytes of c; the fourth byte is 0 because c never exceeds 0x10FFFF.
  const char in[4] = {char(c), char(c >> 8), char(c >> 16), 0};
  return utf8(std::string_view(in, sizeof in)).value_or("");
}

TEST(Utf8Codec, EveryCharacterReadsAsIconvWritesIt) {
  for (char32_t c = 1; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF)
      continue;
    const std::string bytes = IconvUtf8(c);
    ASSERT_FALSE(bytes.empty()) << std::hex << unsigned(c);
    const std::wstring text = EditorFromUtf8(bytes);
    // A bare LF and code points from the escape base through 0xF7FF come out as one escape per
    // UTF-8 byte, so the sizes match: LF is one escape, a character in the escape range three.
    const bool escaped = c == '\n' || (c >= char32_t(kByteEscapeBase) && c <= 0xF7FF);
    if (escaped) {
      ASSERT_EQ(text.size(), bytes.size()) << std::hex << unsigned(c);
    } else {
      ASSERT_EQ(text, std::wstring(1, wchar_t(c))) << std::hex << unsigned(c);
    }
    // Whether escaped or not, writing back must give iconv's bytes.
    ASSERT_EQ(Utf8FromEditor(text), bytes) << std::hex << unsigned(c);
  }
}

TEST(Utf8Codec, WhatIsNoCharacterTravelsAsEscapes) {
  auto esc = [](unsigned b) { return wchar_t(kByteEscapeBase + b); };
  const struct {
    const char* what;
    std::string bytes;
    std::wstring text;
  } cases[] = {
      {"line ends", "a\r\nb\rc\r\r\n", L"a\nb\rc\r\n"},
      {"a LF without CR", "a\nb", std::wstring{L'a', esc(0x0A), L'b'}},
      {"NUL", std::string("a\0b", 3), std::wstring{L'a', esc(0), L'b'}},
      {"overlong", "\xC0\xAF\xE0\x80\xAF", {esc(0xC0), esc(0xAF), esc(0xE0), esc(0x80), esc(0xAF)}},
      {"surrogate", "\xED\xA0\x80", {esc(0xED), esc(0xA0), esc(0x80)}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {esc(0xF4), esc(0x90), esc(0x80), esc(0x80)}},
      {"cut off before a character", "\xE3\x81\xE3\x81\x82", {esc(0xE3), esc(0x81), L'\x3042'}},
      {"cut off at the end", "\xF0\x9F\x98", {esc(0xF0), esc(0x9F), esc(0x98)}},
      {"an escape's own character", "\xEF\x9C\x82", {esc(0xEF), esc(0x9C), esc(0x82)}},
      {"byte order mark and emoji", "\xEF\xBB\xBF\xF0\x9F\x98\x80", L"\xFEFF\x1F600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EditorFromUtf8(c.bytes), c.text);
    EXPECT_EQ(Utf8FromEditor(c.text), c.bytes);
  }
}

}  // namespace
