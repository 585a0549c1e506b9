// The program's messages in the user's language: gettext's catalog "tobiuox", read through
// glibc, for every library below the window and for the command-line tool. Plain C++; the
// window's own texts go through wx's translations from the same catalog.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text for extraction where it is defined (gettext's N_); it is translated where it
// is shown.
#define TRANSLATABLE(text) text

// The text in the language of LC_MESSAGES (LANGUAGE first), as UTF-8; the text itself when
// the catalog has none or no catalog is bound.
const char* Translate(const char* text);
// The singular or plural form of a message for the count n.
const char* TranslatePlural(const char* singular, const char* plural, unsigned long n);

// The text with %1, %2, ... replaced by the arguments in order; any other % stays.
std::string Substitute(std::string_view text, std::initializer_list<std::string_view> args);

// Where the compiled catalogs are: $TOBIUOX_LOCALEDIR when it is set and not empty (a build
// tree's catalogs for its tests), otherwise the share/locale of the prefix the program is
// installed in (found from its own path), otherwise the configured one.
std::string LocaleDir();

// Takes the user's language for messages (LC_MESSAGES and LC_CTYPE; the numbers and the
// collation stay C), binds the catalog, and has it answer in UTF-8.
void StartTranslations();
