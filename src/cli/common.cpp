/*
 * Shared helpers of the command-line tool: reading the named input whole or a piece at a time,
 * writing standard output, the --from option and its help, and RunReporting. The helpers throw
 * UsageError, FileFailure or BrokenPipe instead of returning errors. A command run through
 * RunReporting therefore has each failure turned into a message on standard error and an exit
 * status. Messages name standard input by its translated name and a file by its full path.
 */
#include "common.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <iterator>
#include <new>

#include "fileio/text_file.h"
#include "i18n/translate.h"

namespace {

// Our message for a failure, followed by the system's words for it, as other filters give
// them: "NAME: text of the error code".
std::string WithSystemWords(const std::string& message, const std::string& name, int err) {
  // A zero err means no system error is known, and the message goes out alone; otherwise it gains,
  // for example, " notes.txt: " and the strerror text.
  return err ? message + " " + name + ": " + std::strerror(err) : message;
}

// The bytes of FILE, or of standard input for "" and "-".
std::string ReadInput(const std::string& file) {
  std::string bytes;
  const bool standard_input = IsStdin(file);
  const std::string path = standard_input ? Translate("standard input") : FullPath(file);
  int err = 0;
  // A file is read with the kMaxTextBytes limit; standard input is read from descriptor 0 through
  // ReadStream.
  const FileError error = standard_input ? ReadStream(STDIN_FILENO, bytes)
                                         : ReadFileBytes(path, bytes, kMaxTextBytes, &err);
  if (error != FileError::kNone)
    throw FileFailure{WithSystemWords(FileErrorMessage(error, path), file, err)};
  return bytes;
}

// The encodings of --from by their names on the command line.
const char* const kInputEncodingNames[] = {"sjis", "utf-8", "euc-jp", "auto"};

}  // namespace

int RunReporting(const std::function<int()>& command) {
  try {
    // std::bad_alloc is caught before std::exception, which it derives from, so it gets the memory
    // message; std::exception comes last to take everything else.
    return command();
  } catch (const UsageError& e) {
    std::cerr << "tobiuox-cli: " << e.message << "\n";
    return kExitUsage;
  } catch (const FileFailure& e) {
    std::cerr << "tobiuox-cli: " << e.message << "\n";
    return kExitFailure;
  } catch (const BrokenPipe&) {
    // A reader that has gone needs no message, only a failing status.
    return kExitFailure;
  } catch (const std::bad_alloc&) {
    std::cerr << "tobiuox-cli: " << Translate("there is not enough memory for this text") << "\n";
    return kExitFailure;
  } catch (const std::exception& e) {
    std::cerr << "tobiuox-cli: " << e.what() << "\n";
    return kExitFailure;
  }
}

bool IsStdin(const std::string& file) {
  return file.empty() || file == "-";
}

std::string FullPath(const std::string& path) {
  return ResolvedPath(path);
}

std::string InputName(const std::string& file) {
  return IsStdin(file) ? Translate("standard input") : FullPath(file);
}

std::string ReadText(const std::string& file, InputEncoding from) {
  Converted text = ShiftJisFromInput(ReadInput(file), from);
  // npos in bad_at means the whole input converted.
  if (text.bad_at != std::string::npos) {
    const std::string name = InputName(file);
    const std::string encoding = from == InputEncoding::kUtf8 ? "UTF-8" : "EUC-JP";
    throw FileFailure{Substitute(
        (text.incomplete
             ? Translate("%1 is not valid %2: incomplete character at the end, position %3")
             : Translate("%1 is not valid %2: illegal input sequence at position %3")),
        {name, encoding, std::to_string(text.bad_at)})};
  }
  return std::move(text.bytes);
}

void OpenInput(Input& input, const std::string& file) {
  // Standard input is passed to Open as an empty path.
  const std::string path = IsStdin(file) ? std::string() : FullPath(file);
  int err = 0;
  const FileError error = input.Open(path, err);
  if (error != FileError::kNone)
    throw FileFailure{WithSystemWords(FileErrorMessage(error, path), file, err)};
}

bool ReadPiece(Input& input, const std::string& file, std::string& piece) {
  // Pieces are 256 KiB.
  constexpr size_t kPiece = 1 << 18;
  piece.resize(kPiece);
  size_t got = 0;
  int err = 0;
  if (input.Read(piece.data(), kPiece, got, err) != FileError::kNone) {
    const std::string name = InputName(file);
    throw FileFailure{WithSystemWords(FileErrorMessage(FileError::kGeneric, name),
                                      IsStdin(file) ? name : file, err)};
  }
  // The piece shrinks to the bytes actually read; zero bytes means the input has ended.
  piece.resize(got);
  return got > 0;
}

void WriteStdout(std::string_view bytes) {
  // write can accept fewer bytes than asked, so the loop continues until all are written.
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(size_t(n));
    } else if (n < 0 && errno == EPIPE) {
      throw BrokenPipe{};
    } else if (n < 0 && errno != EINTR) {
      // EBADF is reported as an invalid file, and any other error as a full disk.
      const FileError cause = errno == EBADF ? FileError::kInvalidFile : FileError::kDiskFull;
      throw FileFailure{FileErrorMessage(cause, Translate("standard output"))};
    }
  }
}

Option FromOption(InputEncoding& from) {
  return {{"--from"}, true, [&from](const std::string&, const std::string& v) {
            const auto* name =
                std::find(std::begin(kInputEncodingNames), std::end(kInputEncodingNames), v);
            if (name == std::end(kInputEncodingNames))
              throw UsageError{Substitute(
                  Translate("--from: unknown encoding '%1' (sjis, utf-8, euc-jp or auto)"), {v})};
            // The position in kInputEncodingNames becomes the InputEncoding value, so the table's
            // order has to match the enum's.
            from = InputEncoding(name - std::begin(kInputEncodingNames));
          }};
}

std::string FromHelp(size_t column) {
  const std::string pad(column, ' ');
  // %1 is the indent of the lines after the first.
  const char* text = Translate(
      // xgettext:no-c-format
      "the encoding of FILE: sjis (the default: the bytes go in\n"
      "%1unchanged), utf-8 or euc-jp (converted to Shift-JIS first, '?' for\n"
      "%1a character that Shift-JIS cannot hold; a UTF-8 byte order mark is\n"
      "%1dropped; input not valid in E is an error), or auto (valid UTF-8\n"
      "%1holding a character beyond ASCII is utf-8, anything else sjis, as\n"
      "%1the window's Open reads a file)\n");
  // "  --from E" is 10 characters, so column must be at least 10; for example, a column of 16 pads
  // with 6 spaces, and each later line is indented by 16.
  return "  --from E" + std::string(column - 10, ' ') + Substitute(text, {pad});
}

std::string WithFromHelp(const char* help, size_t column) {
  std::string text = Translate(help);
  // help must contain "%s"; only its first occurrence is replaced.
  text.replace(text.find("%s"), 2, FromHelp(column));
  return text;
}
