/*
 * Keeps a CP932 byte copy of the editor's UTF-16 text in step with edits. A sorted table of
 * checkpoints maps unit offsets to byte offsets. Reset places a checkpoint every kStep units.
 * ByteOffset starts from the nearest checkpoint and converts forward through units_of_, adding
 * checkpoints as it walks. Replace splices the new bytes into text_, then drops or shifts the
 * checkpoints after the edit.
 */
#include "text_mirror.h"

#include <algorithm>

#include "codec/cp932_codec.h"

namespace {

bool IsHighSurrogate(char16_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

// The units as characters that convert unit by unit: a high surrogate as U+FFFD, which
// becomes '?', a low surrogate dropped.
std::wstring ConvertibleChars(std::u16string_view units) {
  std::wstring chars;
  chars.reserve(units.size());
  for (const char16_t u : units) {
    if (IsHighSurrogate(u))
      chars += L'\xFFFD';
    else if (!IsLowSurrogate(u))
      chars += static_cast<wchar_t>(u);
  }
  return chars;
}

}  // namespace

std::wstring CharsOfUnits(std::u16string_view units) {
  std::wstring chars;
  chars.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    if (IsHighSurrogate(u) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      // Joins a pair into one code point, e.g. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600.
      chars += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
      chars += L'\xFFFD';
    } else {
      chars += static_cast<wchar_t>(u);
    }
  }
  return chars;
}

std::string BytesOfUnits(std::u16string_view units) {
  return Cp932FromEditor(ConvertibleChars(units));
}

void TextMirror::Reset(std::string_view bytes, std::u16string_view units) {
  text_.Assign(bytes);
  checkpoints_.assign(1, {0, 0});
  size_t at_bytes = 0;
  // Only offsets below the size get a checkpoint, so 8192 units yields checkpoints at 0 and 4096.
  for (size_t at = kStep; at < units.size(); at += kStep) {
    at_bytes += Cp932Size(ConvertibleChars(units.substr(at - kStep, kStep)));
    checkpoints_.push_back({at, at_bytes});
  }
}

size_t TextMirror::ByteOffset(size_t offset) {
  auto before = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), offset,
                                 [](size_t o, const Checkpoint& c) { return o < c.units; });
  // The checkpoint at 0 always passes the search, so prev is never before begin.
  Checkpoint at = *std::prev(before);
  // A long walk leaves checkpoints behind it, so that the next one is short.
  while (offset - at.units > kStep) {
    at.bytes += Cp932Size(ConvertibleChars(units_of_(at.units, at.units + kStep)));
    at.units += kStep;
    // The insert may reallocate, so the returned iterator keeps before valid.
    before = checkpoints_.insert(before, at) + 1;
  }
  return at.bytes + Cp932Size(ConvertibleChars(units_of_(at.units, offset)));
}

std::string TextMirror::Replace(size_t at, std::u16string_view removed,
                                std::u16string_view inserted) {
  const size_t pos = ByteOffset(at);
  // This is valid without context because each unit converts on its own.
  const size_t removed_bytes = Cp932Size(ConvertibleChars(removed));
  std::string bytes = BytesOfUnits(inserted);
  text_.Replace(pos, removed_bytes, bytes);
  // Checkpoints inside the removed units go; those after them move.
  const auto first = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), at,
                                      [](size_t o, const Checkpoint& c) { return o < c.units; });
  auto last = first;
  // Checkpoints in (at, at + removed] are erased, the one exactly at the end included.
  while (last != checkpoints_.end() && last->units <= at + removed.size())
    ++last;
  const auto next = checkpoints_.erase(first, last);
  for (auto c = next; c != checkpoints_.end(); ++c) {
    // Unsigned wraparound cancels, since each result stays non-negative.
    c->units = c->units - removed.size() + inserted.size();
    c->bytes = c->bytes - removed_bytes + bytes.size();
  }
  return bytes;
}
