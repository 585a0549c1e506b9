/*
 * Converts a whole string, starting with room for four bytes per input byte plus 16, doubling it
 * on E2BIG, otherwise returning nullopt.
 */
#include "reference/iconv_text.h"

#include <cerrno>

std::optional<std::string> IconvText::operator()(std::string_view in) {
  std::string out(4 * in.size() + 16, '\0');
  for (;;) {
    size_t length = 0;
    errno = 0;
    if (iconv_.Convert(in.data(), in.size(), out.data(), out.size(), length)) {
      out.resize(length);
      return out;
    }
    if (errno != E2BIG)
      return std::nullopt;
    out.resize(2 * out.size());  // too little room: not iconv's refusal
  }
}
