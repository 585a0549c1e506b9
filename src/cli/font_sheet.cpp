// The specimen sheet of the built-in font.
#include <cstdio>
#include <string>
#include <string_view>

#include "display/layout.h"
#include "font_export.h"

namespace {

constexpr int kMargin = 6;
constexpr int kLine = 13;    // a row of glyphs and the gap under it
constexpr int kPitch = 13;   // a cell of the grid and the gap beside it
constexpr int kLabel = 54;   // the column of row labels: "16 889F" and a gap
constexpr int kCells = 94;   // cells of a JIS row
constexpr int kNarrow = 16;  // cells of a row of single bytes

void Put(Surface* s, int x, int y, const Glyph& g, int width) {
  DrawGlyph(*s, x, y, g, width == kWideColumns);
}

// ASCII text in the font's own single bytes.
void Text(Surface* s, int x, int y, std::string_view text) {
  for (char c : text) {
    Put(s, x, y, NarrowGlyph(static_cast<unsigned char>(c)), 6);
    x += 6;
  }
}

std::string Printf(const char* format, unsigned a, unsigned b = 0) {
  char text[32];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// Lays the sheet out line by line; with no surface it only measures.
class Sheet {
 public:
  explicit Sheet(Surface* s) : s_(s) {}
  int Height() const { return y_ + kMargin; }

  void Title(std::string_view text) {
    y_ += kLine / 2;
    if (s_)
      Text(s_, kMargin, y_, text);
    y_ += kLine;
  }

  // Cell numbers over the columns: for JIS rows the tens over the units of 1-94, for single
  // bytes the low hexadecimal digit.
  void Header(bool jis) {
    for (int line = jis ? 0 : 1; line < 2; ++line) {
      for (int i = 0; s_ && i < (jis ? kCells : kNarrow); ++i) {
        const unsigned n = jis ? unsigned(i + 1) : unsigned(i);
        const char digit = "0123456789ABCDEF"[jis && line == 0 ? n / 10 : n % (jis ? 10 : 16)];
        Text(s_, kMargin + kLabel + i * kPitch + 3, y_, std::string(1, digit));
      }
      y_ += kLine;
    }
  }

  void JisRow(int row) {
    if (s_) {
      Text(s_, kMargin, y_, Printf("%02u %04X", unsigned(row), SjisOfJis(row, 1)));
      for (int cell = 1; cell <= kCells; ++cell) {
        const unsigned sjis = SjisOfJis(row, cell);
        Put(s_, kMargin + kLabel + (cell - 1) * kPitch, y_, WideGlyph(sjis >> 8, sjis & 0xFF), 12);
      }
    }
    y_ += kLine;
  }

  void ByteRow(unsigned high) {
    if (s_) {
      Text(s_, kMargin, y_, Printf("%Xx", high));
      for (unsigned low = 0; low < unsigned(kNarrow); ++low) {
        Put(s_, kMargin + kLabel + int(low) * kPitch + 3, y_, NarrowGlyph(high << 4 | low), 6);
      }
    }
    y_ += kLine;
  }

 private:
  Surface* s_;
  int y_ = kMargin;
};

void Lay(Sheet& sheet) {
  sheet.Title("Tobiuo X built-in font: 12 x 10 dots a double byte, 6 x 10 a single byte");
  sheet.Title("Single bytes (JIS X 0201 as Shift-JIS), by high and low digit");
  sheet.Header(false);
  for (unsigned high : {0x2u, 0x3u, 0x4u, 0x5u, 0x6u, 0x7u, 0xAu, 0xBu, 0xCu, 0xDu})
    sheet.ByteRow(high);
  const struct {
    const char* title;
    int first, last;
  } sections[] = {
      {"JIS X 0208 rows 1-8: non-kanji (row, Shift-JIS of cell 1; cells 01-94)", 1, 8},
      {"NEC row 13: special characters", 13, 13},
      {"JIS X 0208 rows 16-47: level-1 kanji", 16, 47},
      {"JIS X 0208 rows 48-84: level-2 kanji", 48, 84},
  };
  for (const auto& section : sections) {
    sheet.Title(section.title);
    sheet.Header(true);
    for (int row = section.first; row <= section.last; ++row)
      sheet.JisRow(row);
  }
}

}  // namespace

Surface FontSheet() {
  Sheet measure(nullptr);
  Lay(measure);
  Surface s(kMargin + kLabel + kCells * kPitch + kMargin, measure.Height());
  Sheet draw(&s);
  Lay(draw);
  return s;
}
