// How a command ends when it cannot do its work: the exit statuses and what each failure
// throws; RunReporting (common.h) turns them into a message and a status.
#pragma once

#include <string>

// The exit statuses of every command.
constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;  // a file could not be read or written
constexpr int kExitUsage = 2;    // bad usage, with a one-line message

// Bad usage: the message names the problem.
struct UsageError {
  std::string message;
};

// A file that could not be read or written: the message is what the window would show.
struct FileFailure {
  std::string message;
};

// The reader of standard output has gone: the command ends quietly, as filters do.
struct BrokenPipe {};
