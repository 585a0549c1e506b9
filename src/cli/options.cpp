/*
 * Parses a command's arguments against that command's table of Option records. ParseOptions walks
 * the arguments once, in order. For each one it asks FindOption which option it names and where
 * its value starts, takes the value from the same argument or the next one, and passes the name
 * and value to the option's take. ParseArgs looks for help before any parsing, and TakeFile and
 * ParseNumber are helpers for operand handlers and take functions.
 */
#include "options.h"

#include <algorithm>
#include <iostream>

#include "i18n/translate.h"

namespace {

// The option that arg names, and where its value starts in arg (npos for none): "--opt",
// "--opt=value", "-o", or a short option with its value joined ("-s80x40").
const Option* FindOption(const std::vector<Option>& options, const std::string& arg,
                         JoinedValues joined, size_t& value_at) {
  // With no '=', eq is npos and each name is compared with the whole of arg. With one, only the
  // text before it is compared, so "--size=80x40" matches "--size".
  const size_t eq = arg.find('=');
  for (const Option& o : options) {
    for (const std::string& name : o.names) {
      if (arg.compare(0, eq, name) == 0) {
        value_at = eq == std::string::npos ? eq : eq + 1;
        return &o;
      }
      // Only a two-character name can match by prefix, and never for an argument starting "--".
      // The first match in table order wins.
      const bool short_name = name.size() == 2 && arg[1] != '-';
      if (joined == JoinedValues::kAllowed && short_name && o.takes_value && arg.size() > 2 &&
          arg.compare(0, 2, name) == 0) {
        value_at = 2;
        return &o;
      }
    }
  }
  return nullptr;
}

}  // namespace

void ParseOptions(const std::string& command, const std::vector<std::string>& args,
                  const std::vector<Option>& options, const OperandHandler& operand,
                  JoinedValues joined) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.size() < 2 || a[0] != '-') {
      operand(a);
      continue;
    }
    size_t value_at = std::string::npos;
    const Option* option = FindOption(options, a, joined, value_at);
    if (!option || (!option->takes_value && value_at != std::string::npos))
      throw UsageError{Substitute(Translate("%1: unknown option '%2'"), {command, a})};
    // Cuts at the value or at '=', whichever comes first: "-s80x40" gives "-s" and "--size=80x40"
    // gives "--size".
    const std::string name = a.substr(0, std::min(value_at, a.find('=')));
    std::string value;
    if (!option->takes_value) {
    } else if (value_at != std::string::npos) {
      value = a.substr(value_at);
    } else if (i + 1 < args.size()) {
      // The next argument becomes the value even when it starts with '-'.
      value = args[++i];
    } else {
      throw UsageError{Substitute(Translate("%1: a value is missing"), {name})};
    }
    option->take(name, value);
  }
}

bool ParseArgs(const std::string& command, const std::vector<std::string>& args,
               const std::vector<Option>& options, const std::string& help,
               const OperandHandler& operand) {
  for (const std::string& a : args) {
    // Any argument equal to --help or -h counts, even one meant as an option's value, and it takes
    // precedence over every usage error in the rest.
    if (a == "--help" || a == "-h") {
      std::cout << help;
      return false;
    }
  }
  ParseOptions(command, args, options, operand);
  return true;
}

OperandHandler TakeFile(std::optional<std::string>& file) {
  // file is captured by reference, so it must outlive the handler.
  return [&file](const std::string& arg) {
    if (file)
      throw UsageError{Substitute(Translate("more than one FILE: '%1'"), {arg})};
    file = arg;
  };
}

int ParseNumber(const std::string& option, const std::string& value, long least, long most) {
  size_t used = 0;
  long n = 0;
  try {
    n = std::stol(value, &used);
  } catch (...) {
    // stol throws when value has no leading digits or falls outside long's range. Setting used to
    // 0 makes the check below refuse the value.
    used = 0;
  }
  // A used count short of the size refuses trailing text, as in "80x". The range is checked on the
  // long before narrowing to int.
  if (used != value.size() || value.empty() || n < least || n > most) {
    throw UsageError{Substitute(Translate("%1: not a whole number from %2 to %3: '%4'"),
                                {option, std::to_string(least), std::to_string(most), value})};
  }
  return int(n);
}
