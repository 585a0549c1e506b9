#include <cstdio>
#include <cstring>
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
  std::vector<char*> args(argv, argv + argc);
  for (size_t i = 1; i < args.size(); ++i) {
    if (std::strcmp(args[i], "--") == 0 && i + 1 < args.size()) {
      TobiuoxApp::SetCommandLineFile(args[i + 1]);
      args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
      break;
    }
    if (args[i][0] != '-') {
      TobiuoxApp::SetCommandLineFile(args[i]);
      args.erase(args.begin() + long(i));
      break;
    }
  }
  int count = int(args.size());
  args.push_back(nullptr);
  return wxEntry(count, args.data());
}
