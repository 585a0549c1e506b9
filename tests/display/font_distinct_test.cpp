// No two characters of the built-in font draw the same glyph, but for a few known groups.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "display/glyph.h"

namespace {

using Codes = std::set<unsigned>;

std::string Hex(unsigned code) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", code);
  return text;
}

std::string Describe(const Codes& codes) {
  std::string out;
  for (unsigned c : codes) {
    if (!out.empty())
      out += ' ';
    out += Hex(c);
  }
  return out;
}

bool IsBlank(const Glyph& g) {
  for (uint32_t row : g.rows) {
    if (row != 0)
      return false;
  }
  return true;
}

// Every double-byte code with a glyph of its own, once per glyph slot.
std::vector<std::pair<unsigned, const Glyph*>> WideCodes() {
  std::vector<std::pair<unsigned, const Glyph*>> out;
  std::set<std::pair<int, int>> seen;
  for (unsigned lead = 0x81; lead <= 0xEA; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      const GlyphRef ref = FindWideGlyph(lead, trail);
      if (ref.table == GlyphTable::kFallback || !seen.insert({int(ref.table), ref.index}).second)
        continue;
      out.push_back({lead << 8 | trail, ref.glyph});
    }
  }
  return out;
}

// Groups of codes that share a glyph that is not blank.
std::set<Codes> AlikeGroups(const std::vector<std::pair<unsigned, const Glyph*>>& codes) {
  std::map<std::vector<uint32_t>, Codes> by_glyph;
  for (const auto& [code, glyph] : codes) {
    if (!IsBlank(*glyph))
      by_glyph[std::vector<uint32_t>(glyph->rows, glyph->rows + 10)].insert(code);
  }
  std::set<Codes> groups;
  for (const auto& [rows, group] : by_glyph) {
    if (group.size() > 1)
      groups.insert(group);
  }
  return groups;
}

TEST(FontDistinct, EveryKanjiHasAGlyphOfItsOwn) {
  std::map<std::vector<uint32_t>, unsigned> seen;
  int kanji = 0;
  for (const auto& [code, glyph] : WideCodes()) {
    const GlyphRef ref = FindWideGlyph(code >> 8, code & 0xFF);
    if (ref.table != GlyphTable::kKanji1 && ref.table != GlyphTable::kKanji2)
      continue;
    if (IsBlank(*glyph))
      continue;  // the unassigned cells at the end of level 1
    ++kanji;
    const auto [it, fresh] =
        seen.insert({std::vector<uint32_t>(glyph->rows, glyph->rows + 10), code});
    EXPECT_TRUE(fresh) << Hex(code) << " draws like " << Hex(it->second);
  }
  EXPECT_EQ(kanji, 6355);
}

// The groups that may share a glyph: one letter in several scripts, the NEC row-13 copies of
// row-2 symbols, and two pairs that are one shape at this size. Anything else drawn alike,
// kanji or not, is a fault.
TEST(FontDistinct, OnlyTheKnownGroupsDrawAlike) {
  const std::set<Codes> want = {
      {0x826E, 0x83AD, 0x844F},  // Ｏ, Greek Ο, Cyrillic О
      {0x828F, 0x8480},          // ｏ, Cyrillic о
      {0x839F, 0x8440},          // Greek Α, Cyrillic А
      {0x83A0, 0x8442},          // Greek Β, Cyrillic В
      {0x83A5, 0x844E},          // Greek Η, Cyrillic Н
      {0x83A7, 0x8754},          // Greek Ι, Roman numeral Ⅰ
      {0x83B4, 0x875D},          // Greek Χ, Roman numeral Ⅹ
      {0x814C, 0x818C},          // acute accent ´, prime ′
      {0x81C9, 0x8275},          // logical or ∨, Ｖ
      {0x81BE, 0x879C},          // ∪ and its NEC copy
      {0x81BF, 0x879B},          // ∩
      {0x81DA, 0x8797},          // ∠
      {0x81DB, 0x8796},          // ⊥
      {0x81DF, 0x8791},          // ≡
      {0x81E0, 0x8790},          // ≒
      {0x81E3, 0x8795},          // √
      {0x81E6, 0x879A},          // ∵
      {0x81E7, 0x8792},          // ∫
  };
  const std::set<Codes> got = AlikeGroups(WideCodes());
  for (const Codes& g : got)
    EXPECT_TRUE(want.count(g)) << "drawn alike: " << Describe(g);
  for (const Codes& g : want)
    EXPECT_TRUE(got.count(g)) << "no longer alike, take it off the list: " << Describe(g);
}

TEST(FontDistinct, NoTwoSingleBytesDrawAlike) {
  std::vector<std::pair<unsigned, const Glyph*>> codes;
  for (unsigned b = 0x20; b <= 0xFF; ++b)
    codes.push_back({b, &NarrowGlyph(b)});
  for (const Codes& g : AlikeGroups(codes))
    ADD_FAILURE() << "drawn alike: " << Describe(g);
}

}  // namespace
