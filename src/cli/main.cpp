// tobiuox-cli: the program's core on the command line.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "codec/text_encoding.h"
#include "display/glyph.h"
#include "display/layout.h"
#include "fileio/input.h"
#include "fileio/text_file.h"
#include "font_command.h"
#include "image_out.h"
#include "version/version.h"
#include "view/form_template.h"
#include "view/memory_form.h"
#include "view/mode_text.h"
#include "view/state.h"
#include "view/tobiuox_view.h"

namespace {

// The viewer's client size in the desktop program, in dots.
constexpr PxRect kDefaultViewer = DefaultViewerDots();
// Limits that keep a viewer and its picture within memory.
constexpr long kMaxSide = 10000;
constexpr int64_t kMaxPicturePixels = int64_t(1) << 28;

constexpr const char* kUsage =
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
    "Exit status: 0 success, 1 a file could not be read or written, 2 bad usage.\n";

constexpr char kRenderHelp[] =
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
    "Exit status: 0 success, 1 a file could not be read or written, 2 bad usage.\n";

constexpr const char* kConvertHelp =
    "Usage: tobiuox-cli convert [FILE] [--mode romaji|jis|rawjis|sjis|auto]\n"
    "                           [--from sjis|utf-8|euc-jp] [--to sjis|utf-8]\n"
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
    "encoding, 2 bad usage.\n";

constexpr const char* kDetectHelp =
    "Usage: tobiuox-cli detect [FILE] [--from sjis|utf-8|euc-jp]\n"
    "\n"
    "Prints how the program reads the text of FILE (standard input when FILE is absent\n"
    "or '-'): '1 Roma-ji', '2 JIS' (an escape byte comes first) or '3 S-JIS' (a\n"
    "Shift-JIS lead byte comes first).\n"
    "\n"
    "%s"
    "\n"
    "Exit status: 0 success, 1 the file could not be read or is not valid in its\n"
    "encoding, 2 bad usage.\n";

constexpr const char* kGlyphHelp =
    "Usage: tobiuox-cli glyph CODE...\n"
    "\n"
    "Shows the built-in glyph of each CODE, given in hexadecimal: two digits for a\n"
    "single byte, four for a double-byte pair (lead byte, then trail byte). For each, a\n"
    "line 'CODE TABLE INDEX' (TABLE: half, symbol, kanji1, kanji2, fallback or control)\n"
    "and ten rows of '#' (dot) and '.' (no dot), 12 wide for a pair, 6 for a byte.\n"
    "\n"
    "Exit status: 0 success, 2 bad usage.\n";

// The help of --from, the same for render, convert and detect, its text from `column` on.
std::string FromHelp(size_t column) {
  const std::string pad(column, ' ');
  return "  --from E" + std::string(column - 10, ' ') +
         "the encoding of FILE: sjis (the default: the bytes go in\n" + pad +
         "unchanged), utf-8 or euc-jp (converted to Shift-JIS first, '?' for\n" + pad +
         "a character that Shift-JIS cannot hold; a UTF-8 byte order mark is\n" + pad +
         "dropped; input not valid in E is an error)\n";
}

// A command's help with the help of --from in place of its "%s".
std::string WithFromHelp(const char* help, size_t column) {
  std::string text = help;
  text.replace(text.find("%s"), 2, FromHelp(column));
  return text;
}

struct UsageError {
  std::string message;
};

struct FileFailure {
  std::string message;
};

// The modes by their names on the command line.
const char* const kModeNames[] = {"", "romaji", "jis", "sjis", "rawjis"};

int ModeByName(const std::string& name) {
  for (int m = MODE_ROMAJI; m <= MODE_RAWJIS; ++m) {
    if (name == kModeNames[m])
      return m;
  }
  return 0;
}

std::string FullPath(const std::string& path) {
  return ResolvedPath(path);
}

bool IsStdin(const std::string& file) {
  return file.empty() || file == "-";
}

// Our message for a failure, followed by the system's words for it, as other filters give
// them: "NAME: text of the error code".
std::string WithSystemWords(const std::string& message, const std::string& name, int err) {
  return err ? message + " " + name + ": " + std::strerror(err) : message;
}

// The bytes of FILE, or of standard input for "" and "-".
std::string ReadInput(const std::string& file) {
  std::string bytes;
  const bool standard_input = IsStdin(file);
  const std::string path = standard_input ? "standard input" : FullPath(file);
  int err = 0;
  const FileError error = standard_input ? ReadStream(STDIN_FILENO, bytes)
                                         : ReadFileBytes(path, bytes, kMaxTextBytes, &err);
  if (error != FileError::kNone)
    throw FileFailure{WithSystemWords(FileErrorMessage(error, path), file, err)};
  return bytes;
}

// The reader of standard output has gone: the command ends quietly, as filters do.
struct BrokenPipe {};

void WriteStdout(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(size_t(n));
    } else if (n < 0 && errno == EPIPE) {
      throw BrokenPipe{};
    } else if (n < 0 && errno != EINTR) {
      const FileError cause = errno == EBADF ? FileError::kInvalidFile : FileError::kDiskFull;
      throw FileFailure{FileErrorMessage(cause, "standard output")};
    }
  }
}

// Whether s ends in suffix (lower case), whatever the case of s.
bool HasSuffix(const std::string& s, const std::string& suffix) {
  if (s.size() < suffix.size())
    return false;
  for (size_t i = 0; i < suffix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) {
      return false;
    }
  }
  return true;
}

int ParseNumber(const std::string& option, const std::string& value, long least, long most) {
  size_t used = 0;
  long n = 0;
  try {
    n = std::stol(value, &used);
  } catch (...) {
    used = 0;
  }
  if (used != value.size() || value.empty() || n < least || n > most) {
    throw UsageError{option + ": not a whole number from " + std::to_string(least) + " to " +
                     std::to_string(most) + ": '" + value + "'"};
  }
  return int(n);
}

// A command's options: each known by its names, with or without a value. Arguments that are
// no option go to `operand`; "-" alone is an operand.
struct Option {
  std::vector<std::string> names;
  bool takes_value;
  std::function<void(const std::string& name, const std::string& value)> take;
};

// The option that arg names, and where its value starts in arg (npos for none): "--opt",
// "--opt=value", "-o", or a short option with its value joined ("-s80x40").
const Option* FindOption(const std::vector<Option>& options, const std::string& arg,
                         size_t& value_at) {
  const size_t eq = arg.find('=');
  for (const Option& o : options) {
    for (const std::string& name : o.names) {
      if (arg.compare(0, eq, name) == 0) {
        value_at = eq == std::string::npos ? eq : eq + 1;
        return &o;
      }
      const bool short_name = name.size() == 2 && arg[1] != '-';
      if (short_name && o.takes_value && arg.size() > 2 && arg.compare(0, 2, name) == 0) {
        value_at = 2;
        return &o;
      }
    }
  }
  return nullptr;
}

// Walks a command's arguments ("--opt value", "--opt=value", "-o value", "-ovalue"). False
// when --help or -h was asked, after printing help.
bool ParseArgs(const std::string& command, const std::vector<std::string>& args,
               const std::vector<Option>& options, const std::string& help,
               const std::function<void(const std::string&)>& operand) {
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << help;
      return false;
    }
  }
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.size() < 2 || a[0] != '-') {
      operand(a);
      continue;
    }
    size_t value_at = std::string::npos;
    const Option* option = FindOption(options, a, value_at);
    if (!option || (!option->takes_value && value_at != std::string::npos))
      throw UsageError{command + ": unknown option '" + a + "'"};
    const std::string name = a.substr(0, std::min(value_at, a.find('=')));
    std::string value;
    if (!option->takes_value) {
    } else if (value_at != std::string::npos) {
      value = a.substr(value_at);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      throw UsageError{name + ": a value is missing"};
    }
    option->take(name, value);
  }
  return true;
}

// The operand handler of a command that takes at most one FILE.
std::function<void(const std::string&)> TakeFile(std::optional<std::string>& file) {
  return [&file](const std::string& arg) {
    if (file)
      throw UsageError{"more than one FILE: '" + arg + "'"};
    file = arg;
  };
}

// The encodings of --from and --to by their names on the command line.
const char* const kInputEncodingNames[] = {"sjis", "utf-8", "euc-jp"};

// The option --from, which sets from.
Option FromOption(InputEncoding& from) {
  return {{"--from"}, true, [&from](const std::string&, const std::string& v) {
            const auto* name =
                std::find(std::begin(kInputEncodingNames), std::end(kInputEncodingNames), v);
            if (name == std::end(kInputEncodingNames))
              throw UsageError{"--from: unknown encoding '" + v + "' (sjis, utf-8 or euc-jp)"};
            from = InputEncoding(name - std::begin(kInputEncodingNames));
          }};
}

// The text of FILE (standard input for "" and "-") as Shift-JIS, converted from its
// encoding; input that is not valid in it fails, with the offset of the first bad byte.
std::string ReadText(const std::string& file, InputEncoding from) {
  Converted text = ShiftJisFromInput(ReadInput(file), from);
  if (text.bad_at != std::string::npos) {
    const std::string name = IsStdin(file) ? "standard input" : FullPath(file);
    const std::string encoding = from == InputEncoding::kUtf8 ? "UTF-8" : "EUC-JP";
    throw FileFailure{name + " is not valid " + encoding + ": " +
                      (text.incomplete ? "incomplete character at the end, position "
                                       : "illegal input sequence at position ") +
                      std::to_string(text.bad_at)};
  }
  return std::move(text.bytes);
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
  InputEncoding from = InputEncoding::kShiftJis;
};

void TakeActions(const std::string& list, std::vector<std::string>& actions) {
  size_t start = 0;
  for (;;) {
    const size_t comma = list.find(',', start);
    const std::string action = list.substr(start, comma - start);
    if (action != "up" && action != "down" && action != "refresh" && !ModeByName(action))
      throw UsageError{"--do: unknown action '" + action + "'"};
    actions.push_back(action);
    if (comma == std::string::npos)
      return;
    start = comma + 1;
  }
}

// The options of render; nullopt when help was asked.
std::optional<RenderOptions> ParseRender(const std::vector<std::string>& args) {
  RenderOptions o;
  const std::vector<Option> options = {
      {{"--size", "-s"},
       true,
       [&](const std::string&, const std::string& v) {
         const size_t x = v.find_first_of("xX");
         if (x == std::string::npos)
           throw UsageError{"--size: expected WxH, got '" + v + "'"};
         o.width = ParseNumber("--size", v.substr(0, x), 0, kMaxSide);
         o.height = ParseNumber("--size", v.substr(x + 1), 0, kMaxSide);
       }},
      {{"--mode", "-m"},
       true,
       [&](const std::string&, const std::string& v) {
         if (!ModeByName(v))
           throw UsageError{"--mode: unknown mode '" + v + "'"};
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
         if (v != "-" && !HasSuffix(v, ".png") && !HasSuffix(v, ".pbm"))
           throw UsageError{"-o: the output must end in .png or .pbm, or be '-'"};
         o.out = v;
       }},
      FromOption(o.from),
  };
  const std::string from_help = FromHelp(18);
  std::vector<char> help(sizeof kRenderHelp + 16 + from_help.size());
  std::snprintf(help.data(), help.size(), kRenderHelp, kDefaultViewer.w, kDefaultViewer.h,
                from_help.c_str());
  if (!ParseArgs("render", args, options, help.data(), TakeFile(o.file)))
    return std::nullopt;
  if (!o.out && !o.state) {
    throw UsageError{
        "render: nothing to write: add -o OUT (a .png or .pbm file, or '-' for PBM on "
        "standard output) or --state"};
  }
  const int64_t w = int64_t(o.width) * o.scale, h = int64_t(o.height) * o.scale;
  if (o.out && w * h > kMaxPicturePixels) {
    throw UsageError{"-o: a picture of " + std::to_string(w) + "x" + std::to_string(h) +
                     " pixels is too large"};
  }
  return o;
}

// Puts the text into the form as the user's edit or as File > Open, then runs the actions.
void RunActions(const RenderOptions& o, MemoryForm& form, CTobiuoxView& view) {
  if (o.opened) {
    const std::string file = o.file.value_or("");
    view.LoadText(TextFromFileBytes(ReadText(file, o.from)), IsStdin(file) ? "" : FullPath(file));
  } else {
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
      const int mode = ModeByName(action);
      form.ClickRadio(RadioOfMode(mode));
      view.OnRadio(mode);
    }
  }
}

// Writes the viewer's picture to out: a PNG or PBM file by its name, "-" PBM on stdout.
void WritePicture(const std::string& out, const Surface& viewer, int scale) {
  if (out == "-") {
    WriteStdout(EncodePbm(viewer, scale));
    return;
  }
  const bool png = HasSuffix(out, ".png");
  const std::string bytes = png ? EncodePng(viewer, scale) : EncodePbm(viewer, scale);
  const std::string path = FullPath(out);
  if (bytes.empty())
    throw FileFailure{"the PNG picture of " + path + " could not be made"};
  const FileError error = WriteTextFile(path, bytes);
  if (error != FileError::kNone)
    throw FileFailure{FileErrorMessage(error, path)};
}

std::string StateLine(const MemoryForm& form) {
  return "mode=" + std::to_string(g_nMode) + " checked=" + std::to_string(form.CheckedMode()) +
         " more=" + std::to_string(g_bMore) + " picked=" + std::to_string(g_bPicked) +
         " up=" + (form.IsButtonEnabled(IDC_UP) ? "1" : "0") +
         " down=" + (form.IsButtonEnabled(IDC_DOWN) ? "1" : "0") +
         " first_line=" + std::to_string(g_nFirstLine) + "\n";
}

int Render(const std::vector<std::string>& args) {
  const std::optional<RenderOptions> o = ParseRender(args);
  if (!o)
    return 0;
  ResetState();
  MemoryForm form(o->width, o->height);
  CTobiuoxView view(form);
  RunActions(*o, form, view);
  if (o->out)
    WritePicture(*o->out, form.Viewer(), o->scale);
  if (o->state)
    WriteStdout(StateLine(form));
  return 0;
}

int DetectedMode(std::string_view text) {
  return DetectCode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// Standard input or the FILE, opened to be read a piece at a time.
void OpenInput(Input& input, const std::string& file) {
  const std::string path = IsStdin(file) ? std::string() : FullPath(file);
  int err = 0;
  const FileError error = input.Open(path, err);
  if (error != FileError::kNone)
    throw FileFailure{WithSystemWords(FileErrorMessage(error, path), file, err)};
}

// The next piece of the input into piece; false at its end.
bool ReadPiece(Input& input, const std::string& file, std::string& piece) {
  constexpr size_t kPiece = 1 << 18;
  piece.resize(kPiece);
  size_t got = 0;
  int err = 0;
  if (input.Read(piece.data(), kPiece, got, err) != FileError::kNone) {
    const std::string name = IsStdin(file) ? "standard input" : FullPath(file);
    throw FileFailure{WithSystemWords(FileErrorMessage(FileError::kGeneric, name),
                                      IsStdin(file) ? name : file, err)};
  }
  piece.resize(got);
  return got > 0;
}

// The reading that detection gives, read as far as the first ESC or lead byte. With `head`,
// what was read stays there for the conversion, unless the input can go back to its start.
int DetectAsFarAsNeeded(Input& input, const std::string& file, std::string* head) {
  std::string piece;
  int mode = MODE_ROMAJI;
  size_t read = 0;
  while (mode == MODE_ROMAJI && ReadPiece(input, file, piece)) {
    mode = DetectedMode(piece);
    read += piece.size();
    if (head)
      *head += piece;
    // Endless input with no ESC or lead byte (a device, a pipe that never ends) stops here.
    if (mode == MODE_ROMAJI && read > kMaxTextBytes) {
      const std::string name = IsStdin(file) ? "standard input" : FullPath(file);
      throw FileFailure{FileErrorMessage(FileError::kTooLarge, name)};
    }
  }
  if (head && read > 0 && input.Rewind())
    head->clear();
  return mode;
}

// Converts Shift-JIS input in mode (0: detected) as it comes in: read, converted and
// written a piece at a time.
void ConvertStreaming(const std::string& file, int mode) {
  Input input;
  OpenInput(input, file);
  std::string piece;
  if (mode == 0)
    mode = DetectAsFarAsNeeded(input, file, &piece);
  LaidOutStream stream(mode);
  std::string out;
  bool more = true;
  do {
    stream.Feed(piece, false, out);
    if (out.size() >= (1 << 18)) {
      WriteStdout(out);
      out.clear();
    }
    more = !stream.Ended() && ReadPiece(input, file, piece);
  } while (more);
  stream.Feed({}, true, out);
  WriteStdout(out);
}

int Convert(const std::vector<std::string>& args) {
  std::optional<std::string> file;
  std::optional<std::string> mode_name;
  InputEncoding from = InputEncoding::kShiftJis;
  bool to_utf8 = false;
  const std::vector<Option> options = {
      {{"--mode", "-m"},
       true,
       [&](const std::string&, const std::string& v) {
         if (v != "auto" && !ModeByName(v))
           throw UsageError{"--mode: unknown mode '" + v + "'"};
         mode_name = v;
       }},
      FromOption(from),
      {{"--to"}, true, [&](const std::string&, const std::string& v) {
         if (v != "sjis" && v != "utf-8")
           throw UsageError{"--to: unknown encoding '" + v + "' (sjis or utf-8)"};
         to_utf8 = v == "utf-8";
       }}};
  if (!ParseArgs("convert", args, options, WithFromHelp(kConvertHelp, 16), TakeFile(file)))
    return 0;
  const std::string name = file.value_or("");
  if (from != InputEncoding::kShiftJis || to_utf8) {
    // Converted from or into another encoding: the text whole.
    const std::string text = ReadText(name, from);
    const int mode =
        !mode_name || *mode_name == "auto" ? DetectedMode(text) : ModeByName(*mode_name);
    const std::string bytes = LaidOutBytes(text, mode);
    WriteStdout(to_utf8 ? Utf8FromShiftJis(bytes) : bytes);
    return 0;
  }
  ConvertStreaming(name, !mode_name || *mode_name == "auto" ? 0 : ModeByName(*mode_name));
  return 0;
}

int Detect(const std::vector<std::string>& args) {
  std::optional<std::string> file;
  InputEncoding from = InputEncoding::kShiftJis;
  if (!ParseArgs("detect", args, {FromOption(from)}, WithFromHelp(kDetectHelp, 16),
                 TakeFile(file))) {
    return 0;
  }
  int mode;
  if (from == InputEncoding::kShiftJis) {
    // Read only as far as the first ESC or lead byte.
    Input input;
    OpenInput(input, file.value_or(""));
    mode = DetectAsFarAsNeeded(input, file.value_or(""), nullptr);
  } else {
    mode = DetectedMode(ReadText(file.value_or(""), from));
  }
  WriteStdout(std::to_string(mode) + " " + ModeButtonText(mode) + "\n");
  return 0;
}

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
  std::string code = arg;
  if (code.rfind("0x", 0) == 0 || code.rfind("0X", 0) == 0)
    code = code.substr(2);
  unsigned value = 0;
  for (char c : code) {
    const int d = HexDigit(c);
    if (d < 0)
      throw UsageError{"glyph: not a hexadecimal code: '" + arg + "'"};
    value = value * 16 + unsigned(d);
  }
  if (code.size() != 2 && code.size() != 4)
    throw UsageError{"glyph: a CODE has two or four hexadecimal digits: '" + arg + "'"};
  if (code.size() == 2 && (value == 0x00 || value == 0x0D)) {
    throw UsageError{"glyph: byte " + code + " takes no cell (" +
                     (value ? "CR ends a line" : "NUL ends the text") + ")"};
  }
  const bool wide = code.size() == 4;
  const GlyphRef ref = wide ? FindWideGlyph(value >> 8, value & 0xFF) : FindNarrowGlyph(value);
  char head[64];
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

int Glyphs(const std::vector<std::string>& args) {
  if (args.empty())
    throw UsageError{"glyph: no CODE given"};
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << kGlyphHelp;
      return 0;
    }
  }
  std::string out;
  for (const std::string& a : args)
    out += GlyphText(a);
  WriteStdout(out);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe is an error of the write, not a signal
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << "tobiuox-cli: no command given (render, convert, detect or glyph; see --help)\n";
    return 2;
  }
  const std::string command = args.front();
  args.erase(args.begin());
  try {
    if (command == "render")
      return Render(args);
    if (command == "convert")
      return Convert(args);
    if (command == "detect")
      return Detect(args);
    if (command == "glyph")
      return Glyphs(args);
    if (command == "font")
      return FontCommand(args);
    if (command == "--help" || command == "-h" || command == "help") {
      std::cout << kUsage;
      return 0;
    }
    if (command == "--version") {
      std::cout << kAppTitle << " " << kProgramVersion << "\n";
      return 0;
    }
    throw UsageError{"unknown command '" + command + "'"};
  } catch (const UsageError& e) {
    std::cerr << "tobiuox-cli: " << e.message << "\n";
    return 2;
  } catch (const FileFailure& e) {
    std::cerr << "tobiuox-cli: " << e.message << "\n";
    return 1;
  } catch (const BrokenPipe&) {
    return 1;
  } catch (const std::bad_alloc&) {
    std::cerr << "tobiuox-cli: there is not enough memory for this text\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "tobiuox-cli: " << e.what() << "\n";
    return 1;
  }
}
