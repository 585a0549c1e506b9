// iconv on whole strings: where the tests take their expected bytes from the system's
// conversion tables rather than from tables of their own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "codec/iconv_conv.h"

class IconvText {
 public:
  // Encoding names as iconv_open takes them.
  IconvText(const char* to, const char* from) : iconv_(to, from) {}

  // Whether the system has this conversion.
  bool Ok() const { return iconv_.Ok(); }

  // All of in, converted; nullopt when iconv rejects any of it.
  std::optional<std::string> operator()(std::string_view in);

 private:
  Iconv iconv_;
};
