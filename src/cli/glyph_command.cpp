// tobiuox-cli glyph: the built-in glyphs of character codes, as rows of dots.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"
#include "common.h"
#include "display/glyph.h"
#include "i18n/translate.h"

namespace {

constexpr const char* kGlyphHelp = TRANSLATABLE(
    "Usage: tobiuox-cli glyph CODE...\n"
    "\n"
    "Shows the built-in glyph of each CODE, given in hexadecimal: two digits for a\n"
    "single byte, four for a double-byte pair (lead byte, then trail byte). For each, a\n"
    "line 'CODE TABLE INDEX' (TABLE: half, symbol, kanji1, kanji2, fallback or control)\n"
    "and ten rows of '#' (dot) and '.' (no dot), 12 wide for a pair, 6 for a byte.\n"
    "\n"
    "Exit status: 0 success, 2 bad usage.\n");

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// A glyph's header line and its ten rows, for a CODE as given on the command line.
std::string GlyphText(const std::string& arg) {
  // An optional 0x or 0X prefix is dropped. Each character is checked as a hex digit before the
  // length is checked, so "0x4G" is reported as not hexadecimal, while "" and "0x" are reported as
  // the wrong length.
  std::string code = arg;
  if (code.rfind("0x", 0) == 0 || code.rfind("0X", 0) == 0)
    code = code.substr(2);
  unsigned value = 0;
  for (char c : code) {
    const int d = HexDigit(c);
    if (d < 0)
      throw UsageError{Substitute(Translate("glyph: not a hexadecimal code: '%1'"), {arg})};
    value = value * 16 + unsigned(d);
  }
  if (code.size() != 2 && code.size() != 4)
    throw UsageError{
        Substitute(Translate("glyph: a CODE has two or four hexadecimal digits: '%1'"), {arg})};
  // Bytes 00 and 0D are refused because they take no cell. The message shows the code without its
  // prefix.
  if (code.size() == 2 && (value == 0x00 || value == 0x0D)) {
    throw UsageError{
        Substitute((value ? Translate("glyph: byte %1 takes no cell (CR ends a line)")
                          : Translate("glyph: byte %1 takes no cell (NUL ends the text)")),
                   {code})};
  }
  const bool wide = code.size() == 4;
  // Four digits split into lead and trail bytes: "889F" looks up lead 0x88 and trail 0x9F.
  const GlyphRef ref = wide ? FindWideGlyph(value >> 8, value & 0xFF) : FindNarrowGlyph(value);
  char head[64];
  // The code is printed in upper case with as many digits as were given, so "0x4a" heads its glyph
  // as "4A".
  std::snprintf(head, sizeof head, "%0*X %s %d\n", int(code.size()), value,
                GlyphTableName(ref.table), ref.index);
  std::string out = head;
  for (int r = 0; r < 10; ++r) {
    for (int k = 0; k < (wide ? kWideColumns : kNarrowColumns); ++k)
      out += GlyphDot(*ref.glyph, r, k, wide) ? '#' : '.';
    out += '\n';
  }
  return out;
}

}  // namespace

int GlyphCommand(const std::vector<std::string>& args) {
  // With no CODE the command is bad usage, checked before --help is looked for. Otherwise, -h or
  // --help anywhere prints the help and nothing else.
  if (args.empty())
    throw UsageError{Translate("glyph: no CODE given")};
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << Translate(kGlyphHelp);
      return kExitSuccess;
    }
  }
  // All glyphs are built before anything is written, so one bad CODE anywhere leaves the output
  // empty.
  std::string out;
  for (const std::string& a : args)
    out += GlyphText(a);
  WriteStdout(out);
  return kExitSuccess;
}
