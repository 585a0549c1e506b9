#include "i18n/translate.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kDomain = "tobiuox";

}  // namespace

const char* Translate(const char* text) {
  return dgettext(kDomain, text);
}

const char* TranslatePlural(const char* singular, const char* plural, unsigned long n) {
  return dngettext(kDomain, singular, plural, n);
}

std::string Substitute(std::string_view text, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const size_t n = static_cast<size_t>(text[i + 1] - '1');
      if (n < args.size()) {
        out += *(args.begin() + n);
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::string LocaleDir() {
  const char* dir = std::getenv("TOBIUOX_LOCALEDIR");
  if (dir && dir[0] != '\0')
    return dir;
  // Where the package put the catalogs beside the program: a .deb installs under another
  // prefix than the build was configured for.
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside = exe.parent_path() / TOBIUOX_LOCALEDIR_FROM_BINDIR;
    if (std::filesystem::is_directory(beside, error))
      return beside.lexically_normal().string();
  }
  return TOBIUOX_INSTALLED_LOCALEDIR;
}

void StartTranslations() {
  // The character type too, so that the system's own words (strerror) come in the same
  // language and characters; numbers and collation stay C.
  std::setlocale(LC_MESSAGES, "");
  std::setlocale(LC_CTYPE, "");
  bindtextdomain(kDomain, LocaleDir().c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
}
