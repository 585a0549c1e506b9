// tobiuox-cli convert: the Shift-JIS bytes that the viewer draws for a text, streamed.
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "common.h"
#include "detection.h"
#include "i18n/translate.h"
#include "options.h"
#include "view/decoded_text.h"

namespace {

// The "%s" takes the --from help at column 16, which is the width of "  -m, --mode M  ", so the
// descriptions line up.
constexpr const char* kConvertHelp = TRANSLATABLE(
    "Usage: tobiuox-cli convert [FILE] [--mode romaji|jis|rawjis|sjis|auto]\n"
    "                           [--from sjis|utf-8|euc-jp|auto] [--to sjis|utf-8]\n"
    "\n"
    "Writes to standard output the Shift-JIS bytes that the viewer draws for the text\n"
    "of FILE (standard input when FILE is absent or '-'): romaji turned into hiragana,\n"
    "JIS with escape sequences (jis) or without (rawjis) turned into Shift-JIS, or the\n"
    "text unchanged (sjis), up to a NUL byte that the viewer reads as a character, where\n"
    "drawing ends.\n"
    "\n"
    "  -m, --mode M  how to read the text; 'auto', the default, reads it the way the\n"
    "                program detects it\n"
    "%s"
    "  --to E        the encoding of the output: sjis (the default, the bytes as the\n"
    "                viewer draws them) or utf-8 (a byte that starts no Shift-JIS\n"
    "                character becomes U+FFFD)\n"
    "\n"
    "Exit status: 0 success, 1 the file could not be read or is not valid in its\n"
    "encoding, 2 bad usage.\n");

// Converts Shift-JIS input in a reading (none: detected) as it comes in: read, converted and
// written a piece at a time.
void ConvertStreaming(const std::string& file, std::optional<Reading> reading) {
  Input input;
  OpenInput(input, file);
  std::string piece;
  // Detection reads only as much as it needs and leaves those bytes in piece for the first Feed;
  // when a reading was given, piece is still empty at that first Feed.
  if (!reading)
    reading = DetectAsFarAsNeeded(input, file, &piece);
  LaidOutStream stream(*reading);
  std::string out;
  bool more = true;
  do {
    // false tells the stream that more input may follow.
    stream.Feed(piece, false, out);
    // Output is written in batches of at least 256 KiB instead of once per piece.
    if (out.size() >= (1 << 18)) {
      WriteStdout(out);
      out.clear();
    }
    // Reading stops once the stream has ended, such as at the NUL where drawing stops, or when the
    // input runs out.
    more = !stream.Ended() && ReadPiece(input, file, piece);
  } while (more);
  // The final Feed with true emits whatever the stream still holds.
  stream.Feed({}, true, out);
  WriteStdout(out);
}

}  // namespace

int ConvertCommand(const std::vector<std::string>& args) {
  std::optional<std::string> file;
  std::optional<Reading> reading;  // none: detected
  InputEncoding from = InputEncoding::kShiftJis;
  bool to_utf8 = false;
  const std::vector<Option> options = {
      {{"--mode", "-m"},
       true,
       [&](const std::string&, const std::string& v) {
         reading = ParseReading(v);
         // "auto" is accepted even when ParseReading gives no reading, and that leaves the reading
         // to detection.
         if (v != "auto" && !reading)
           throw UsageError{Substitute(Translate("--mode: unknown mode '%1'"), {v})};
       }},
      FromOption(from),
      {{"--to"}, true, [&](const std::string&, const std::string& v) {
         if (v != "sjis" && v != "utf-8")
           throw UsageError{
               Substitute(Translate("--to: unknown encoding '%1' (sjis or utf-8)"), {v})};
         // If --to is given more than once, the last value wins.
         to_utf8 = v == "utf-8";
       }}};
  // When ParseArgs returns false, the command ends with status 0.
  if (!ParseArgs("convert", args, options, WithFromHelp(kConvertHelp, 16), TakeFile(file)))
    return kExitSuccess;
  const std::string name = file.value_or("");
  // Streaming works only when Shift-JIS goes in and comes out; any other encoding, in or out,
  // makes the text be read whole.
  if (from != InputEncoding::kShiftJis || to_utf8) {
    // Converted from or into another encoding: the text whole.
    const std::string text = ReadText(name, from);
    // Here detection runs on the whole converted text.
    const std::string bytes = LaidOutBytes(text, reading ? *reading : DetectedReading(text));
    WriteStdout(to_utf8 ? Utf8FromShiftJis(bytes) : bytes);
    return kExitSuccess;
  }
  ConvertStreaming(name, reading);
  return kExitSuccess;
}
