// tobiuox-cli font: the built-in font for other programs.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "common.h"
#include "fileio/text_file.h"
#include "font_export.h"
#include "i18n/translate.h"
#include "image_out.h"
#include "options.h"

namespace {

constexpr const char* kFontHelp = TRANSLATABLE(
    "Usage: tobiuox-cli font [--format bdf|png] [--encoding jisx0208|jisx0201|unicode]\n"
    "                        [--scale K] [-o OUT]\n"
    "\n"
    "Writes the built-in font for other programs, with the licence of the M+ bitmap\n"
    "fonts it is made from in the font's comments and properties.\n"
    "\n"
    "  --format bdf   a BDF font (the default); bdftopcf makes a PCF font of it\n"
    "  --format png   a specimen sheet: every glyph in a grid, the single bytes by high\n"
    "                 and low digit, the double bytes by JIS row (1-8, NEC row 13,\n"
    "                 16-84) and cell (01-94), in the viewer's colours\n"
    "  --encoding E   which BDF font:\n"
    "                 jisx0208  the double bytes by JIS code (JISX0208.1983-0), NEC row 13\n"
    "                           at 0x2D21-0x2D7C, each glyph named by its Shift-JIS code\n"
    "                           (STARTCHAR sjis889F); the default\n"
    "                 jisx0201  the single bytes 0x20-0x7E and 0xA1-0xDF by byte\n"
    "                           (JISX0201.1976-0): a yen sign at 0x5C, a tilde at 0x7E\n"
    "                 unicode   both, by the code points of the CP932 mapping\n"
    "                           (ISO10646-1), the yen sign at U+00A5\n"
    "  --scale K      for png: draw each dot as K x K pixels (default 1)\n"
    "  -o OUT         the file to write; standard output when absent or '-'\n"
    "\n"
    "Exit status: 0 success, 1 the output could not be written, 2 bad usage.\n");

// The option table fills these settings. encoding and scale stay empty unless given, so Parse can
// refuse each one next to the wrong format. An out of "-" means standard output.
struct FontOptions {
  std::string format = "bdf";
  std::optional<std::string> encoding;
  std::optional<int> scale;
  std::string out = "-";
  bool help = false;
};

// Accepts one or two decimal digits from 1 to 8, so "3" and "08" give 3 and 8, while "0", "9",
// "+3", "123" and "" are refused. The length check comes first, so stoi never sees a number too
// large for int.
int Scale(const std::string& v) {
  if (v.empty() || v.size() > 2 || v.find_first_not_of("0123456789") != std::string::npos ||
      std::stoi(v) < 1 || std::stoi(v) > 8) {
    throw UsageError{Substitute(Translate("--scale: not a whole number from 1 to 8: '%1'"), {v})};
  }
  return std::stoi(v);
}

// The options of font, each setting its part of o.
std::vector<Option> FontOptionTable(FontOptions& o) {
  // Each entry gives the option's names, whether it takes a value, and a handler. The handlers
  // hold o by reference, so the table must be used while o lives, as Parse does.
  return {
      {{"--help", "-h"}, false, [&](const std::string&, const std::string&) { o.help = true; }},
      {{"--format"},
       true,
       [&](const std::string&, const std::string& v) {
         o.format = v;
         if (o.format != "bdf" && o.format != "png")
           throw UsageError{
               Substitute(Translate("--format: unknown format '%1' (bdf or png)"), {o.format})};
       }},
      {{"--encoding"},
       true,
       [&](const std::string&, const std::string& v) {
         o.encoding = v;
         if (*o.encoding != "jisx0208" && *o.encoding != "jisx0201" && *o.encoding != "unicode")
           throw UsageError{
               Substitute(Translate("--encoding: unknown encoding '%1'"), {*o.encoding})};
       }},
      {{"--scale"}, true, [&](const std::string&, const std::string& v) { o.scale = Scale(v); }},
      {{"-o", "--output"}, true, [&](const std::string&, const std::string& v) { o.out = v; }},
  };
}

// The options of font. Unlike the other commands', all of them are checked before --help
// is answered, a short option takes no value joined to it ("-oOUT"), and no FILE is taken.
FontOptions Parse(const std::vector<std::string>& args) {
  FontOptions o;
  ParseOptions(
      "font", args, FontOptionTable(o),
      [](const std::string& a) {
        // Anything starting with '-' is called an option and anything else an argument. "-x" gives
        // "unknown option", while "out.bdf" gives "unknown argument".
        throw UsageError{Substitute((a[0] == '-' ? Translate("font: unknown option '%1'")
                                                 : Translate("font: unknown argument '%1'")),
                                    {a})};
      },
      JoinedValues::kRefused);
  // These checks run after every option is read, so order does not matter: "--encoding unicode
  // --format png" is refused just as the reverse is.
  if (o.format == "png" && o.encoding)
    throw UsageError{
        Translate("--encoding is for --format bdf; the specimen sheet shows every glyph")};
  if (o.format == "bdf" && o.scale)
    throw UsageError{Translate("--scale is for --format png")};
  return o;
}

// Any name other than jisx0201 or unicode gives JIS X 0208. Parse has already refused unknown
// names, and Make passes "jisx0208" when none was given.
FontEncoding EncodingOf(const std::string& name) {
  if (name == "jisx0201")
    return FontEncoding::kJisX0201;
  return name == "unicode" ? FontEncoding::kUnicode : FontEncoding::kJisX0208;
}

// The bytes to write, or an error message.
std::string Make(const FontOptions& o, std::string& error) {
  // The bytes are returned even when error is set. FontCommand checks error first and then writes
  // nothing.
  if (o.format == "png") {
    // Without --scale, each dot is one pixel.
    std::string png = EncodePng(FontSheet(), o.scale.value_or(1));
    if (png.empty())
      error = "the PNG picture of the specimen sheet could not be made";
    return png;
  }
  const FontEncoding encoding = EncodingOf(o.encoding.value_or("jisx0208"));
  const std::vector<FontChar> chars = FontChars(encoding);
  // An empty list is read as a missing CP932 converter, which is the case FontChars documents for
  // the Unicode font.
  if (chars.empty())
    error = Translate("the system has no CP932 converter for the Unicode font (iconv)");
  return EncodeBdf(encoding, chars);
}

}  // namespace

int FontCommand(const std::vector<std::string>& args) {
  // --help is answered only after Parse, so "font --help --format gif" still ends as bad usage.
  const FontOptions o = Parse(args);
  if (o.help) {
    std::cout << Translate(kFontHelp);
    return kExitSuccess;
  }
  std::string error;
  const std::string bytes = Make(o, error);
  // Output is written only when building it succeeded: to standard output for "-", otherwise to
  // the -o file. A failed build therefore leaves no file behind.
  if (error.empty() && o.out == "-") {
    // A reader that has gone ends the command quietly; a closed or full output says which.
    WriteStdout(bytes);
  } else if (error.empty()) {
    // A failed write becomes a message naming the file, which is thrown below like a build
    // failure.
    const FileError e = WriteTextFile(o.out, bytes);
    if (e != FileError::kNone)
      error = FileErrorMessage(e, o.out);
  }
  // Every failure leaves through the same FileFailure, which the help text gives status 1.
  if (!error.empty())
    throw FileFailure{error};
  return kExitSuccess;
}
