// The editor's text as the core reads it (Shift-JIS bytes, lines ended by CR LF), with what
// a refresh learns of it kept until the text changes: the reading that detection gives,
// which an edit updates from the edited bytes alone, and per reading an index of where the
// layout can begin on its way to a line far down.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "view/decoded_text.h"

class EditorText {
 public:
  EditorText() = default;
  EditorText(const EditorText&) = delete;
  EditorText& operator=(const EditorText&) = delete;

  std::string_view Bytes() const { return std::string_view(buffer_).substr(begin_); }
  // A number that changes with every change of the text.
  uint64_t Version() const { return version_; }

  // A new text: nothing known of the old one is kept.
  void Assign(std::string_view bytes);
  // An edit: `removed` bytes at `pos` (both clamped to the text) replaced by `inserted`.
  void Replace(size_t pos, size_t removed, std::string_view inserted);

  // What DetectCode gives for the whole text.
  Reading Detected();
  // The line index of the text in a reading, made on first use after each change.
  const LineIndex& Lines(Reading reading);
  bool HasLines(Reading reading) const { return lines_[ReadingIndex(reading)] != nullptr; }

 private:
  void Changed();
  // Writes `inserted` over `removed` bytes at pos, moving the bytes before the edit or those
  // after it, whichever are fewer: an edit near either end of a large text moves little.
  void Splice(size_t pos, size_t removed, std::string_view inserted);

  // The text is buffer_[begin_, end): room before it lets an edit near the start move the
  // bytes before it instead of all that follow.
  std::string buffer_;
  size_t begin_ = 0;
  uint64_t version_ = 0;
  // Detection: no ESC or lead byte lies before clean_; once `decided` is set, the byte at
  // `at` gave `reading` (with no such byte at all, romaji and `at` the text's size).
  size_t clean_ = 0;
  bool decided_ = false;
  Reading reading_ = Reading::kRomaji;
  size_t at_ = 0;
  std::array<std::unique_ptr<LineIndex>, kReadings.size()> lines_;  // by reading, of this version
};
