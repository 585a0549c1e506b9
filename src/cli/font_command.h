// tobiuox-cli font: the built-in font for other programs.
#pragma once

#include <string>
#include <vector>

// Runs the command on its arguments (after "font"); reports on stderr and returns the exit
// status: 0 success, 1 the output could not be written, 2 bad usage.
int FontCommand(const std::vector<std::string>& args);
