// The commands of tobiuox-cli. Each runs on its arguments (those after the command's name)
// and returns its exit status; a failure is thrown (errors.h) for RunReporting to report.
#pragma once

#include <string>
#include <vector>

// Draws a text in the viewer and writes the picture and the state.
int RenderCommand(const std::vector<std::string>& args);
// Writes the Shift-JIS bytes that the viewer draws for a text.
int ConvertCommand(const std::vector<std::string>& args);
// Prints how a text would be read.
int DetectCommand(const std::vector<std::string>& args);
// Shows the built-in glyphs of character codes.
int GlyphCommand(const std::vector<std::string>& args);
// Writes the built-in font for other programs: a BDF font or a specimen sheet.
int FontCommand(const std::vector<std::string>& args);
