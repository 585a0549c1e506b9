// tobiuox-cli: the program's core on the command line.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"
#include "common.h"
#include "i18n/translate.h"
#include "version/version.h"
#include "view/tobiuox_view.h"

namespace {

constexpr const char* kUsage = TRANSLATABLE(
    "Usage: tobiuox-cli COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  render   draw a text in the viewer and write the picture\n"
    "  convert  write the Shift-JIS bytes a text is drawn from\n"
    "  detect   tell how a text would be read\n"
    "  glyph    show the glyphs of character codes\n"
    "  font     write the built-in font as a BDF font or a specimen sheet\n"
    "\n"
    "Run 'tobiuox-cli COMMAND --help' (or -h) for a command's options,\n"
    "'tobiuox-cli --version' for the version.\n"
    "\n"
    "Exit status: 0 success, 1 a file could not be read or written, 2 bad usage.\n");

// Help and version take the command signature so they can sit in the same table; their arguments
// are ignored.
int PrintUsage(const std::vector<std::string>&) {
  std::cout << Translate(kUsage);
  return kExitSuccess;
}

int PrintVersion(const std::vector<std::string>&) {
  std::cout << kAppTitle << " " << kProgramVersion << "\n";
  return kExitSuccess;
}

// The commands by their names, and the program's own help and version.
const struct {
  // Names are matched exactly, so --help, -h, help and --version count only as the first word.
  const char* name;
  int (*run)(const std::vector<std::string>& args);
} kCommands[] = {
    {"render", RenderCommand}, {"convert", ConvertCommand}, {"detect", DetectCommand},
    {"glyph", GlyphCommand},   {"font", FontCommand},       {"--help", PrintUsage},
    {"-h", PrintUsage},        {"help", PrintUsage},        {"--version", PrintVersion},
};

// An unknown first word throws UsageError, which RunReporting reports as bad usage.
int Dispatch(const std::string& command, const std::vector<std::string>& args) {
  for (const auto& c : kCommands) {
    if (command == c.name)
      return c.run(args);
  }
  throw UsageError{Substitute(Translate("unknown command '%1'"), {command})};
}

}  // namespace

int main(int argc, char** argv) {
  StartTranslations();
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe is an error of the write, not a signal
  std::vector<std::string> args(argv + 1, argv + argc);
  // With no command, the program prints its message and returns status 2 itself, without going
  // through RunReporting.
  if (args.empty()) {
    std::cerr << "tobiuox-cli: "
              << Translate("no command given (render, convert, detect or glyph; see --help)")
              << "\n";
    return kExitUsage;
  }
  // The command name is copied before the erase, and the remaining words become its arguments.
  const std::string command = args.front();
  args.erase(args.begin());
  // The command runs inside RunReporting, which turns a thrown UsageError, FileFailure or
  // BrokenPipe into a message and an exit status.
  return RunReporting([&] { return Dispatch(command, args); });
}
