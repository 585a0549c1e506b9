// The Shift-JIS form of the page's editor text, kept in step with the editor edit by edit,
// so that a keystroke costs what it changes rather than the size of the text.
//
// The page's editor counts its text in UTF-16 code units. Each unit converts on its own:
// a line break to CR LF, a high surrogate to '?' (the character beyond the BMP that it
// starts has no CP932 code), a low surrogate to nothing, any other unit as the editor
// boundary's codec converts that character. So the bytes of a stretch depend only on its
// units, and the mirror finds the byte offset of an edit from checkpoints (a unit offset and
// the byte offset where that unit begins) a few thousand units apart, reading the units
// between a checkpoint and the edit through a callback.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "view/editor_text.h"

// The editor's characters of a stretch of UTF-16 units: surrogate pairs joined (a lone
// surrogate becomes U+FFFD), and the bytes the mirror gives them.
std::wstring CharsOfUnits(std::u16string_view units);
std::string BytesOfUnits(std::u16string_view units);

class TextMirror {
 public:
  // The editor's units [from, to).
  using UnitsOf = std::function<std::u16string(size_t from, size_t to)>;

  TextMirror(EditorText& text, UnitsOf units_of) : text_(text), units_of_(std::move(units_of)) {}

  // The editor's whole text is now `units`, whose bytes are `bytes`.
  void Reset(std::string_view bytes, std::u16string_view units);
  // At unit offset `at` of the editor's text (whose units before `at` are already the new
  // ones), the units `removed` have been replaced by `inserted`. Returns the inserted bytes.
  std::string Replace(size_t at, std::u16string_view removed, std::u16string_view inserted);

  // Where the unit at `offset` begins in the bytes.
  size_t ByteOffset(size_t offset);

 private:
  struct Checkpoint {
    size_t units;
    size_t bytes;
  };
  static constexpr size_t kStep = 4096;

  EditorText& text_;
  UnitsOf units_of_;
  std::vector<Checkpoint> checkpoints_ = {{0, 0}};  // sorted, the first at 0
};
