// The editor boundary's CP932 tables, generated once by tools/gen_cp932.py, against the
// system's iconv: every byte and pair decodes as iconv's CP932 decodes it when iconv's
// round trip gives back the same bytes (else it travels as byte escapes), and every
// character encodes to the bytes iconv gives it.
#include <gtest/gtest.h>

#include <string>

#include "codec/cp932_codec.h"
#include "codec/iconv_conv.h"
#include "sjis/byte_class.h"
#include "support/hex.h"

namespace {

class Cp932AgainstIconv : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(decode_.Ok() && encode_.Ok()) << "no CP932 in iconv"; }

  // The one character that bytes are in iconv's CP932 when it encodes back to them; 0 when
  // they are no character of their own.
  char32_t OwnChar(const std::string& bytes) {
    char32_t c[4];
    size_t got = 0;
    if (!decode_.Convert(bytes.data(), bytes.size(), c, sizeof c, got) || got != sizeof(char32_t))
      return 0;
    return IconvEncode(c[0]) == bytes ? c[0] : 0;
  }

  // iconv's CP932 bytes of c; empty when it has none.
  std::string IconvEncode(char32_t c) {
    char out[8];
    size_t len = 0;
    if (!encode_.Convert(&c, sizeof c, out, sizeof out, len))
      return "";
    return std::string(out, len);
  }

  Iconv decode_{"UTF-32LE", "CP932"};
  Iconv encode_{"CP932", "UTF-32LE"};
};

TEST_F(Cp932AgainstIconv, EveryByteAndPairDecodesAsIconvDoes) {
  std::vector<std::string> codes;
  for (unsigned b = 1; b < 256; ++b) {
    if (!IsCp932Lead(b) && b != '\r' && b != '\n')
      codes.push_back(std::string(1, char(b)));
  }
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (IsCp932Lead(lead) && IsCp932Trail(trail))
        codes.push_back(std::string{char(lead), char(trail)});
    }
  }
  int own = 0;
  for (const std::string& bytes : codes) {
    std::wstring expected;
    if (const char32_t c = OwnChar(bytes); c != 0) {
      expected = std::wstring(1, wchar_t(c));
      ++own;
    } else {
      for (const char b : bytes)
        expected += ByteEscape(static_cast<unsigned char>(b));
    }
    ASSERT_EQ(EditorFromCp932(bytes), expected) << Hex(bytes);
  }
  EXPECT_GT(own, 7700);  // the table is not empty, as it would be were it built without CP932
}

TEST_F(Cp932AgainstIconv, EveryCharacterEncodesAsIconvDoes) {
  // Characters whose iconv code decodes back to them take that code; the others, but for the
  // JIS readings of nine codes that the codec gives their CP932 twins' codes, become '?'.
  int variants = 0;
  for (char32_t c = 0x80; c < 0x10000; ++c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || IsByteEscape(c))
      continue;
    const std::string iconv_bytes = IconvEncode(c);
    const std::string ours = Cp932FromEditor(std::wstring(1, wchar_t(c)));
    if (!iconv_bytes.empty() && OwnChar(iconv_bytes) == c) {
      ASSERT_EQ(ours, iconv_bytes) << std::hex << unsigned(c);
    } else if (ours != "?") {
      ++variants;
    }
  }
  EXPECT_EQ(variants, 9);
}

}  // namespace
