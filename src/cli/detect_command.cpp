// tobiuox-cli detect: how the program would read a text.
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "common.h"
#include "detection.h"
#include "i18n/translate.h"
#include "options.h"

namespace {

constexpr const char* kDetectHelp = TRANSLATABLE(
    "Usage: tobiuox-cli detect [FILE] [--from sjis|utf-8|euc-jp|auto]\n"
    "\n"
    "Prints how the program reads the text of FILE (standard input when FILE is absent\n"
    "or '-'): '1 Roma-ji', '2 JIS' (an escape byte comes first) or '3 S-JIS' (a\n"
    "Shift-JIS lead byte comes first).\n"
    "\n"
    "%s"
    "\n"
    "Exit status: 0 success, 1 the file could not be read or is not valid in its\n"
    "encoding, 2 bad usage.\n");

}  // namespace

int DetectCommand(const std::vector<std::string>& args) {
  std::optional<std::string> file;
  InputEncoding from = InputEncoding::kShiftJis;
  // Shift-JIS is the default when --from is not given. When ParseArgs returns false, the command
  // ends at once with status 0 and reads nothing.
  if (!ParseArgs("detect", args, {FromOption(from)}, WithFromHelp(kDetectHelp, 16),
                 TakeFile(file))) {
    return kExitSuccess;
  }
  Reading reading;
  // Only the default encoding is detected while reading piece by piece. With any other --from, the
  // whole text is read in that encoding first and then detected as a whole.
  if (from == InputEncoding::kShiftJis) {
    // Read only as far as the first ESC or lead byte.
    Input input;
    OpenInput(input, file.value_or(""));
    // No head is passed, so the bytes read are dropped once the reading is known.
    reading = DetectAsFarAsNeeded(input, file.value_or(""), nullptr);
  } else {
    reading = DetectedReading(ReadText(file.value_or(""), from));
  }
  // One line with the number and label, such as "2 JIS".
  WriteStdout(std::to_string(ReadingNumber(reading)) + " " + std::string(ReadingLabel(reading)) +
              "\n");
  return kExitSuccess;
}
