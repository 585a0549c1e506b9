/*
 * Turns raw bytes into editor text: it cuts at the first 0x1A (or keeps everything when there is
 * none), ends every line with CR LF, and then removes every NUL.
 */
#include "reference/literal_text.h"

std::string LiteralText(std::string bytes) {
  bytes = bytes.substr(0, bytes.find('\x1A'));
  std::string text;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      // The CR of a CR LF pair is already in line, so it is dropped. For example, "ka\r\nki" gives
      // "ka\r\nki\r\n".
      if (i > 0 && bytes[i - 1] == '\r')
        line.pop_back();
      text += line + "\r\n";
      line.clear();
    } else {
      line += bytes[i];
    }
  }
  if (!line.empty())  // the last line, without a line end
    text += line + "\r\n";
  std::string without_nul;
  for (const char c : text) {
    if (c != '\0')
      without_nul += c;
  }
  return without_nul;
}
