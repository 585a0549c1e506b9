// The line reading of File > Open: a file's bytes become the editor's CR LF lines.
#include <algorithm>
#include <string>

#include "fileio/text_file.h"

namespace {

// Turns every LF of bytes into CR LF, in place where the buffer has room.
void ExpandLineEnds(std::string& bytes, size_t lines) {
  const size_t size = bytes.size();
  const size_t final_size = size + lines;
  if (final_size > bytes.capacity()) {
    std::string text;
    text.reserve(final_size);
    for (const char c : bytes) {
      if (c == '\n') {
        text += '\r';
      }
      text += c;
    }
    bytes.swap(text);
    return;
  }
  bytes.resize(final_size);
  size_t to = final_size;
  for (size_t from = size; from > 0;) {
    const char c = bytes[--from];
    bytes[--to] = c;
    if (c == '\n') {
      bytes[--to] = '\r';
    }
  }
}

}  // namespace

void MakeTextFromFileBytes(std::string& bytes) {
  bytes.resize(std::min(bytes.find('\x1A'), bytes.size()));
  // Forward, shrinking only: each line without its NUL bytes, each line end a lone LF.
  size_t out = 0;
  size_t lines = 0;
  size_t pos = 0;
  bool last_line_open = false;
  while (pos < bytes.size()) {
    const size_t lf = bytes.find('\n', pos);
    last_line_open = lf == std::string::npos;
    size_t line_end = last_line_open ? bytes.size() : lf;
    // Only the CR right before an LF belongs to the line end; any other CR is text.
    if (!last_line_open && line_end > pos && bytes[line_end - 1] == '\r') {
      --line_end;
    }
    for (size_t i = pos; i < line_end; ++i) {
      if (bytes[i] != '\0') {
        bytes[out++] = bytes[i];
      }
    }
    ++lines;
    if (last_line_open) {
      break;
    }
    bytes[out++] = '\n';
    pos = lf + 1;
  }
  bytes.resize(out);
  if (last_line_open) {
    bytes += '\n';
  }
  ExpandLineEnds(bytes, lines);
}

std::string TextFromFileBytes(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) +
               2);
  text.assign(bytes);
  MakeTextFromFileBytes(text);
  return text;
}

LineEnds LineEndsOf(std::string_view bytes) {
  bytes = bytes.substr(0, std::min(bytes.find('\x1A'), bytes.size()));
  const size_t lf = bytes.find('\n');
  if (lf == std::string_view::npos || (lf > 0 && bytes[lf - 1] == '\r'))
    return LineEnds::kCrLf;
  return LineEnds::kLf;
}

std::string FileBytesWithLineEnds(std::string_view text, LineEnds ends) {
  if (ends == LineEnds::kCrLf)
    return std::string(text);
  std::string bytes;
  bytes.reserve(text.size());
  size_t from = 0;
  for (size_t cr; (cr = text.find("\r\n", from)) != std::string_view::npos; from = cr + 2) {
    bytes.append(text, from, cr - from);
    bytes += '\n';
  }
  bytes.append(text, from);
  return bytes;
}
