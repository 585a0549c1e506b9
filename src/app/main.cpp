#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/tobiuox_app.h"
#include "i18n/translate.h"
#include "version/version.h"
#include "view/form_template.h"
#include "view/tobiuox_view.h"

wxIMPLEMENT_APP_NO_MAIN(TobiuoxApp);

namespace {

void PrintHelp() {
  const PxRect viewer = DefaultViewerDots();
  std::printf(
      Translate("Usage: tobiuox [FILE]\n"
                "       tobiuox --version\n"
                "\n"
                "Tobiuo X shows Japanese text in its built-in 10-dot bitmap font. The editor on\n"
                "the left takes romaji, JIS or Shift-JIS text; the viewer on the right draws it.\n"
                "FILE, when given, is opened as File > Open does.\n"
                "\n"
                "The viewer's client area is %d x %d dots. Settings: the recent-file list in\n"
                "$XDG_CONFIG_HOME/MURETAKI TobiuoX/Tobiuo X.conf (default ~/.config/...).\n"),
      viewer.w, viewer.h);
}

// Options that GTK takes itself before the program sees its arguments.
bool IsToolkitOption(std::string_view arg) {
  for (std::string_view name : {"--display", "--class", "--name", "--g-fatal-warnings"}) {
    if (arg == name || (arg.starts_with(name) && arg[name.size()] == '='))
      return true;
  }
  return arg.starts_with("--gtk-") || arg.starts_with("--gdk-");
}

// Whether a toolkit option given without '=' takes the next argument as its value.
bool TakesValue(std::string_view arg) {
  return arg != "--g-fatal-warnings" && arg.find('=') == std::string_view::npos;
}

// A usage error: one line that names the problem, status 2.
int UsageError(const std::string& problem) {
  std::fprintf(stderr, "tobiuox: %s\n",
               Substitute(Translate("%1 (see tobiuox --help)"), {problem}).c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  StartTranslations();
  // Answered before the toolkit starts, so that they work without a display too.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      PrintHelp();
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", kAppTitle, kProgramVersion);
      return 0;
    }
  }
  // The file name goes to the program as the system's bytes; wx would drop a name that is
  // not valid UTF-8. The other arguments go to wx's own command line.
  // Only GTK's own options go on to the toolkit; anything else is refused here, in our words,
  // before wx would print a usage of its own.
  std::vector<char*> args(argv, argv + 1);
  const char* file = nullptr;
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!options_end && arg == "--") {
      options_end = true;
    } else if (!options_end && arg.size() > 1 && arg[0] == '-') {
      if (!IsToolkitOption(arg))
        return UsageError(Substitute(Translate("unknown option '%1'"), {arg}));
      args.push_back(argv[i]);
      // GTK's options with a value may take it as the next argument.
      if (TakesValue(arg) && i + 1 < argc) {
        args.push_back(argv[++i]);
      }
    } else if (file) {
      return UsageError(
          Substitute(Translate("one FILE at most, got '%1' and '%2'"), {std::string(file), arg}));
    } else {
      file = argv[i];
    }
  }
  if (file)
    TobiuoxApp::SetCommandLineFile(file);
  int count = int(args.size());
  args.push_back(nullptr);
  return wxEntry(count, args.data());
}
