// A thin owner of one iconv conversion, shared by the codecs.
#pragma once

#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

// One conversion direction of iconv, reset before every use.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (Ok())
      iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts all of in; false when iconv rejects any of it.
  bool Convert(const void* in, size_t in_len, void* out, size_t out_cap, size_t& out_len) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = static_cast<char*>(const_cast<void*>(in));
    char* dst = static_cast<char*>(out);
    size_t src_left = in_len;
    size_t dst_left = out_cap;
    if (iconv(cd_, &src, &src_left, &dst, &dst_left) == static_cast<size_t>(-1))
      return false;
    if (iconv(cd_, nullptr, nullptr, &dst, &dst_left) == static_cast<size_t>(-1))
      return false;
    out_len = out_cap - dst_left;
    return src_left == 0;
  }

  // Converts in up to the first sequence that does not convert, appending the output to out.
  // Returns that sequence's offset in in (in.size() when all of in converts); incomplete
  // tells whether it is an unfinished sequence at the end rather than an invalid one.
  size_t ConvertValid(std::string_view in, std::string& out, bool& incomplete) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    incomplete = false;
    char buf[4096];
    for (;;) {
      char* dst = buf;
      size_t dst_left = sizeof buf;
      const size_t r = iconv(cd_, &src, &src_left, &dst, &dst_left);
      const int err = errno;
      out.append(buf, sizeof buf - dst_left);
      if (r != static_cast<size_t>(-1) || err != E2BIG) {
        incomplete = r == static_cast<size_t>(-1) && err == EINVAL;
        return in.size() - src_left;
      }
    }
  }

 private:
  iconv_t cd_;
};
