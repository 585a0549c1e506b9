// tobiuox-cli render: a text drawn in the viewer as the program draws it, written as a
// picture, and the state after the actions.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "common.h"
#include "display/layout.h"
#include "fileio/text_file.h"
#include "i18n/translate.h"
#include "image_out.h"
#include "options.h"
#include "view/form_template.h"
#include "view/memory_form.h"
#include "view/tobiuox_view.h"

namespace {

// The viewer's client size in the desktop program, in dots.
constexpr PxRect kDefaultViewer = DefaultViewerDots();
// Limits that keep a viewer and its picture within memory.
constexpr long kMaxSide = 10000;
// This limit applies to the scaled picture: 2^28 is 268,435,456 pixels, so 10000x10000 at --scale
// 2 (4e8 pixels) is refused.
constexpr int64_t kMaxPicturePixels = int64_t(1) << 28;

// The text is also a printf format for RenderHelp: the two %d take the default width and height
// and the %s the help of --from, in that order, so a translation must keep them in that order.
constexpr char kRenderHelp[] = TRANSLATABLE(
    "Usage: tobiuox-cli render [FILE] [--size WxH] [--mode M] [--do A,A,...] [--opened]\n"
    "                          [--scale K] [--state] [-o OUT] [--from ENCODING]\n"
    "\n"
    "Starts as the program does (nothing checked, UP and DOWN disabled), puts the bytes\n"
    "of FILE (standard input when FILE is absent or '-') into the editor unchanged and\n"
    "runs one refresh, as a user's edit does. Then runs the actions in order and writes\n"
    "what -o and --state ask for; at least one of them is needed.\n"
    "\n"
    "  -s, --size WxH  viewer client size in dots (default %dx%d, the desktop program's)\n"
    "  --opened        read the text as File > Open does (line ends made CR LF, 0x1A ends\n"
    "                  the file) and run what Open runs, instead of the edit\n"
    "  --do A,...      actions: up, down (button clicks), romaji, jis, sjis, rawjis (radio\n"
    "                  button clicks), refresh (a repaint of the form)\n"
    "  -m, --mode M    short for --do M (M: romaji, jis, sjis, rawjis)\n"
    "  -o OUT          write the viewer: OUT.png in its colours, OUT.pbm as binary PBM\n"
    "                  (1 = black dot), '-' as PBM on standard output\n"
    "  --scale K       draw each dot as K x K pixels (default 1)\n"
    "  --state         print the state after the actions:\n"
    "                  mode=N checked=N more=N picked=N up=N down=N first_line=N\n"
    "%s"
    "\n"
    "Exit status: 0 success, 1 a file could not be read or written, 2 bad usage.\n");

// Whether s ends in suffix (lower case), whatever the case of s.
bool HasSuffix(const std::string& s, const std::string& suffix) {
  // Only s is lowered, so suffix must be given in lower case; "OUT.PNG" matches ".png".
  if (s.size() < suffix.size())
    return false;
  for (size_t i = 0; i < suffix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) {
      return false;
    }
  }
  return true;
}

struct RenderOptions {
  std::optional<std::string> file;
  int width = kDefaultViewer.w;
  int height = kDefaultViewer.h;
  int scale = 1;
  bool opened = false;
  bool state = false;
  std::optional<std::string> out;
  std::vector<std::string> actions;
  // Input is read as Shift-JIS unless --from says otherwise.
  InputEncoding from = InputEncoding::kShiftJis;
};

// Appends rather than replaces, so several --do and --mode options keep their command-line order
// in one list.
void TakeActions(const std::string& list, std::vector<std::string>& actions) {
  size_t start = 0;
  for (;;) {
    const size_t comma = list.find(',', start);
    // For the last piece, comma is npos and the length npos - start reaches the end of list.
    const std::string action = list.substr(start, comma - start);
    if (action != "up" && action != "down" && action != "refresh" && !ParseReading(action))
      throw UsageError{Substitute(Translate("--do: unknown action '%1'"), {action})};
    actions.push_back(action);
    if (comma == std::string::npos)
      return;
    start = comma + 1;
  }
}

// The options of render, each setting its part of o.
std::vector<Option> RenderOptionTable(RenderOptions& o) {
  // Every take function captures o by reference, so the table must not outlive o.
  return {
      {{"--size", "-s"},
       true,
       [&](const std::string&, const std::string& v) {
         // Splits at the first x or X, so "80x40x2" leaves "40x2" to ParseNumber, which refuses
         // it. A size of 0 passes here; only -o refuses it later.
         const size_t x = v.find_first_of("xX");
         if (x == std::string::npos)
           throw UsageError{Substitute(Translate("--size: expected WxH, got '%1'"), {v})};
         o.width = ParseNumber("--size", v.substr(0, x), 0, kMaxSide);
         o.height = ParseNumber("--size", v.substr(x + 1), 0, kMaxSide);
       }},
      {{"--mode", "-m"},
       true,
       [&](const std::string&, const std::string& v) {
         if (!ParseReading(v))
           throw UsageError{Substitute(Translate("--mode: unknown mode '%1'"), {v})};
         // --mode M adds the same action as --do M, in the same list.
         o.actions.push_back(v);
       }},
      {{"--do"},
       true,
       [&](const std::string&, const std::string& v) { TakeActions(v, o.actions); }},
      {{"--opened"}, false, [&](const std::string&, const std::string&) { o.opened = true; }},
      {{"--scale"},
       true,
       [&](const std::string&, const std::string& v) {
         o.scale = ParseNumber("--scale", v, 1, 64);
       }},
      {{"--state"}, false, [&](const std::string&, const std::string&) { o.state = true; }},
      {{"-o", "--output"},
       true,
       [&](const std::string&, const std::string& v) {
         // The suffix is checked while parsing, so WritePicture only has to tell .png from
         // everything else.
         if (v != "-" && !HasSuffix(v, ".png") && !HasSuffix(v, ".pbm"))
           throw UsageError{Translate("-o: the output must end in .png or .pbm, or be '-'")};
         o.out = v;
       }},
      FromOption(o.from),
  };
}

// The help of render, with the default viewer size and the help of --from.
std::string RenderHelp() {
  const std::string from_help = FromHelp(18);
  const char* format = Translate(kRenderHelp);
  // The three specifiers give up six characters, so the 16 spare bytes hold the digits of the two
  // sizes and the terminating NUL. snprintf truncates rather than overruns.
  std::vector<char> help(std::strlen(format) + 16 + from_help.size());
  std::snprintf(help.data(), help.size(), format, kDefaultViewer.w, kDefaultViewer.h,
                from_help.c_str());
  return help.data();
}

// The options of render; nullopt when help was asked.
std::optional<RenderOptions> ParseRender(const std::vector<std::string>& args) {
  RenderOptions o;
  // ParseArgs returns false once help has been printed, and RenderCommand then exits with success.
  if (!ParseArgs("render", args, RenderOptionTable(o), RenderHelp(), TakeFile(o.file)))
    return std::nullopt;
  if (!o.out && !o.state) {
    throw UsageError{
        Translate("render: nothing to write: add -o OUT (a .png or .pbm file, or '-' for PBM on "
                  "standard output) or --state")};
  }
  // Widened before multiplying: 10000 x 64 is 640000 per side, whose square overflows int.
  const int64_t w = int64_t(o.width) * o.scale, h = int64_t(o.height) * o.scale;
  // Only a picture needs a nonzero size; --state alone may run on a 0x0 viewer.
  if (o.out && (w == 0 || h == 0)) {
    throw UsageError{Substitute(Translate("-o: a picture of %1x%2 pixels has nothing to show: "
                                          "--size needs a width and a height of 1 or more"),
                                {std::to_string(w), std::to_string(h)})};
  }
  if (o.out && w * h > kMaxPicturePixels) {
    throw UsageError{Substitute(Translate("-o: a picture of %1x%2 pixels is too large"),
                                {std::to_string(w), std::to_string(h)})};
  }
  return o;
}

// Puts the text into the form as the user's edit or as File > Open, then runs the actions.
void RunActions(const RenderOptions& o, MemoryForm& form, TobiuoxView& view) {
  if (o.opened) {
    // An absent FILE becomes "", and IsStdin decides that such input carries no path for LoadText.
    const std::string file = o.file.value_or("");
    view.LoadText(TextFromFileBytes(ReadText(file, o.from)), IsStdin(file) ? "" : FullPath(file));
  } else {
    // The bytes go in unchanged, followed by one refresh, as after a user's edit.
    form.SetEditorText(ReadText(o.file.value_or(""), o.from));
    view.RefreshViewer();
  }
  for (const std::string& action : o.actions) {
    if (action == "up") {
      view.OnUp();
    } else if (action == "down") {
      view.OnDown();
    } else if (action == "refresh") {
      view.OnDraw();
    } else {
      // TakeActions and --mode accepted only up, down, refresh and readings that ParseReading
      // knows, so this dereference holds.
      const Reading reading = *ParseReading(action);
      // The form's radio button is checked before the view hears of the click, so the view's
      // handler finds the new choice, as with a user's click.
      form.ClickRadio(reading);
      view.OnRadio(reading);
    }
  }
}

// Writes the viewer's picture to out: a PNG or PBM file by its name, "-" PBM on stdout.
void WritePicture(const std::string& out, const Surface& viewer, int scale) {
  // "-" always means PBM; a PNG goes only to a named file.
  if (out == "-") {
    WriteStdout(EncodePbm(viewer, scale));
    return;
  }
  // Anything not ending in .png ends in .pbm, since -o accepted only those.
  const bool png = HasSuffix(out, ".png");
  const std::string bytes = png ? EncodePng(viewer, scale) : EncodePbm(viewer, scale);
  const std::string path = FullPath(out);
  // Empty bytes are taken as a failed encoding and reported as a file failure before any file is
  // written.
  if (bytes.empty())
    throw FileFailure{Substitute(Translate("the PNG picture of %1 could not be made"), {path})};
  const FileError error = WriteTextFile(path, bytes);
  if (error != FileError::kNone)
    throw FileFailure{FileErrorMessage(error, path)};
}

// The line of --state.
std::string StateLine(const MemoryForm& form, const ViewState& state) {
  // The fields come in the fixed order the help lists; each flag prints as 1 or 0.
  return "mode=" + std::to_string(ReadingNumber(state.detected)) +
         " checked=" + std::to_string(ReadingNumber(form.CheckedReading())) +
         " more=" + (state.more ? "1" : "0") + " picked=" + (state.picked ? "1" : "0") +
         " up=" + (form.IsButtonEnabled(ControlId::kUp) ? "1" : "0") +
         " down=" + (form.IsButtonEnabled(ControlId::kDown) ? "1" : "0") +
         " first_line=" + std::to_string(state.first_line) + "\n";
}

}  // namespace

int RenderCommand(const std::vector<std::string>& args) {
  const std::optional<RenderOptions> o = ParseRender(args);
  if (!o)
    return kExitSuccess;
  // The form is the unscaled viewer size; --scale applies only when the picture is encoded.
  MemoryForm form(o->width, o->height);
  TobiuoxView view(form);
  RunActions(*o, form, view);
  // With -o - and --state together, the PBM and then the state line both go to standard output.
  if (o->out)
    WritePicture(*o->out, form.Viewer(), o->scale);
  if (o->state)
    WriteStdout(StateLine(form, view.State()));
  return kExitSuccess;
}
