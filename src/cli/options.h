// The commands' option parser: each command gives a table of its options.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "errors.h"

// A command's option: known by its names, with or without a value. take gets the name the
// option was given by and its value ("" for an option without one).
struct Option {
  std::vector<std::string> names;
  bool takes_value;
  std::function<void(const std::string& name, const std::string& value)> take;
};

// What becomes of an argument that is no option.
using OperandHandler = std::function<void(const std::string& arg)>;

// Whether a short option takes its value joined to it ("-s80x40") besides "-s 80x40" and
// "-s=80x40".
enum class JoinedValues { kAllowed, kRefused };

// Walks a command's arguments in order: "--opt", "--opt value", "--opt=value", "-o value",
// "-o=value" and, where allowed, "-ovalue". Arguments that are no option, and "-" alone, go
// to operand. Throws UsageError for an unknown option, a value given to an option that
// takes none, and a missing value.
void ParseOptions(const std::string& command, const std::vector<std::string>& args,
                  const std::vector<Option>& options, const OperandHandler& operand,
                  JoinedValues joined = JoinedValues::kAllowed);

// ParseOptions after a look for --help or -h anywhere among args, which prints help on
// standard output and stops there. False when help was asked.
bool ParseArgs(const std::string& command, const std::vector<std::string>& args,
               const std::vector<Option>& options, const std::string& help,
               const OperandHandler& operand);

// The operand handler of a command that takes at most one FILE.
OperandHandler TakeFile(std::optional<std::string>& file);

// value as a whole number from least to most; UsageError naming option otherwise.
int ParseNumber(const std::string& option, const std::string& value, long least, long most);
