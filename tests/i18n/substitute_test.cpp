// The placeholders of translated messages: each %N takes its argument once, as it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "i18n/translate.h"

namespace {

TEST(Substitute, PutsEachArgumentInItsPlaceOnce) {
  const struct {
    const char* text;
    std::string expected;
  } cases[] = {
      {"%1 was not found.", "/tmp/a b was not found."},
      {"%2: %1", "two: /tmp/a b"},
      {"%1 and %1", "/tmp/a b and /tmp/a b"},
      // An argument that holds a placeholder stays as it is.
      {"[%3]", "[%1%2]"},
      // Placeholders without an argument, and other percent signs, stay.
      {"%4 %9 %0 %s 100% %", "%4 %9 %0 %s 100% %"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Substitute(c.text, {"/tmp/a b", "two", "%1%2"}), c.expected) << c.text;
}

TEST(LocaleDir, TheEnvironmentNamesTheBuildsCatalogs) {
  setenv("TOBIUOX_LOCALEDIR", "/somewhere/locale", 1);
  EXPECT_EQ(LocaleDir(), "/somewhere/locale");
  setenv("TOBIUOX_LOCALEDIR", "", 1);  // empty: as if unset
  EXPECT_NE(LocaleDir(), "");
  EXPECT_NE(LocaleDir(), "/somewhere/locale");
  unsetenv("TOBIUOX_LOCALEDIR");
}

}  // namespace
