// The Shift-JIS form of the editor control's text, kept in step with the control edit by
// edit, so that a keystroke costs what it changes rather than the size of the text.
//
// The control reports its edits in characters; the mirror finds their byte offsets from
// checkpoints (a character offset and the byte offset where that character begins) that it
// keeps every few thousand characters, and reads the control's characters between a
// checkpoint and an edit through a callback. Each character converts on its own, so the
// bytes of a stretch depend only on its characters.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "view/editor_text.h"

class EditorMirror {
 public:
  // The control's characters [from, to).
  using CharsOf = std::function<std::wstring(size_t from, size_t to)>;

  EditorMirror(EditorText& text, CharsOf chars_of) : text_(text), chars_of_(std::move(chars_of)) {}

  // The control's whole text is now `chars`, whose bytes are `bytes`.
  void Reset(std::string_view bytes, std::wstring_view chars);
  // The same, with the text given a piece at a time: StartLoad, Loaded for each piece of
  // characters in order, then EndLoad with the bytes of all of them.
  void StartLoad();
  void Loaded(std::wstring_view chars);
  void EndLoad(std::string_view bytes) { text_.Assign(bytes); }
  // `chars` are about to go in at character offset `at`.
  void Insert(size_t at, std::wstring_view chars);
  // The characters [from, to) are about to go.
  void Erase(size_t from, size_t to);

  // Where the character at `offset` begins in the bytes.
  size_t ByteOffset(size_t offset);

 private:
  struct Checkpoint {
    size_t chars;
    size_t bytes;
  };
  // Characters between two checkpoints, at most.
  static constexpr size_t kStep = 4096;

  // The last checkpoint at or before the character offset.
  std::vector<Checkpoint>::iterator Before(size_t offset);
  // Moves every checkpoint after the character offset by the given amounts.
  void Shift(size_t offset, ptrdiff_t chars, ptrdiff_t bytes);

  EditorText& text_;
  CharsOf chars_of_;
  std::vector<Checkpoint> checkpoints_ = {{0, 0}};  // sorted, the first at 0
  Checkpoint loaded_ = {0, 0};                      // the end of what Loaded has been given
};
