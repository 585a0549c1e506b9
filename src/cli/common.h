// What the commands share: failures turned into messages and exit statuses, the input named
// on the command line (FILE or standard input) and its --from encoding, and standard output.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "codec/text_encoding.h"
#include "errors.h"
#include "fileio/input.h"
#include "options.h"

// Runs command and returns its exit status; a failure it throws becomes a message on
// standard error ("tobiuox-cli: ...") and its status (errors.h). A broken pipe is quiet.
int RunReporting(const std::function<int()>& command);

// Whether FILE means standard input: absent ("") or "-".
bool IsStdin(const std::string& file);
// The full path of a FILE named on the command line, as the system resolves it.
std::string FullPath(const std::string& path);
// The name of the input in messages: "standard input", or FILE's full path.
std::string InputName(const std::string& file);

// The text of FILE (standard input for "" and "-") as Shift-JIS, converted from its
// encoding; input that is not valid in it fails, with the offset of the first bad byte.
std::string ReadText(const std::string& file, InputEncoding from);

// Standard input or the FILE, opened to be read a piece at a time.
void OpenInput(Input& input, const std::string& file);
// The next piece of the input into piece; false at its end.
bool ReadPiece(Input& input, const std::string& file, std::string& piece);

// Writes all of bytes to standard output; a reader that has gone throws BrokenPipe.
void WriteStdout(std::string_view bytes);

// The option --from, which sets from.
Option FromOption(InputEncoding& from);
// The help of --from, the same for render, convert and detect, its text from `column` on.
std::string FromHelp(size_t column);
// A command's help with the help of --from in place of its "%s".
std::string WithFromHelp(const char* help, size_t column);
