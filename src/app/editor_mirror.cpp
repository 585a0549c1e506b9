/*
 * Maps the editor's character offsets to byte offsets in the CP932 text text_ through checkpoints,
 * sorted by character offset and starting at {0, 0}, so a lookup encodes only from the nearest
 * checkpoint. A load runs StartLoad, Loaded for each piece, then EndLoad. Insert and Erase then
 * apply each edit to text_ and move the checkpoints after it.
 */
#include "app/editor_mirror.h"

#include <algorithm>

#include "codec/cp932_codec.h"

void EditorMirror::Reset(std::string_view bytes, std::wstring_view chars) {
  StartLoad();
  Loaded(chars);
  EndLoad(bytes);
}

void EditorMirror::StartLoad() {
  checkpoints_.assign(1, {0, 0});
  loaded_ = {0, 0};
}

void EditorMirror::Loaded(std::wstring_view chars) {
  while (!chars.empty()) {
    // Take characters only up to the next whole step, so a checkpoint lands exactly on each
    // multiple of kStep.
    const size_t n = std::min(kStep - loaded_.chars % kStep, chars.size());
    loaded_.bytes += Cp932Size(chars.substr(0, n));
    loaded_.chars += n;
    chars.remove_prefix(n);
    if (loaded_.chars % kStep == 0)
      checkpoints_.push_back(loaded_);
  }
}

std::vector<EditorMirror::Checkpoint>::iterator EditorMirror::Before(size_t offset) {
  // upper_bound finds the first checkpoint past offset and prev the last at or before it; the {0,
  // 0} entry keeps prev valid for every offset.
  return std::prev(std::upper_bound(checkpoints_.begin(), checkpoints_.end(), offset,
                                    [](size_t o, const Checkpoint& c) { return o < c.chars; }));
}

size_t EditorMirror::ByteOffset(size_t offset) {
  auto c = Before(offset);
  Checkpoint at = *c;
  // Far from a checkpoint: read on a step at a time and leave checkpoints on the way.
  while (offset - at.chars > kStep) {
    at = {at.chars + kStep, at.bytes + Cp932Size(chars_of_(at.chars, at.chars + kStep))};
    c = checkpoints_.insert(c + 1, at);
  }
  return at.bytes + Cp932Size(chars_of_(at.chars, offset));
}

void EditorMirror::Shift(size_t offset, ptrdiff_t chars, ptrdiff_t bytes) {
  // Walks from the back and stops at the first checkpoint at or before offset; one exactly at
  // offset keeps its place, its bytes still lying before the edit.
  for (auto c = checkpoints_.rbegin(); c != checkpoints_.rend() && c->chars > offset; ++c) {
    c->chars += chars;
    c->bytes += bytes;
  }
}

void EditorMirror::Insert(size_t at, std::wstring_view chars) {
  const std::string bytes = Cp932FromEditor(chars);
  text_.Replace(ByteOffset(at), 0, bytes);
  Shift(at, ptrdiff_t(chars.size()), ptrdiff_t(bytes.size()));
}

void EditorMirror::Erase(size_t from, size_t to) {
  if (to <= from)
    return;
  // Both byte offsets are taken before text_ changes.
  const size_t first = ByteOffset(from);
  const size_t last = ByteOffset(to);
  text_.Replace(first, last - first, {});
  // Checkpoints inside the erased characters go; those after it move back.
  checkpoints_.erase(std::upper_bound(checkpoints_.begin(), checkpoints_.end(), from,
                                      [](size_t o, const Checkpoint& c) { return o < c.chars; }),
                     std::lower_bound(checkpoints_.begin(), checkpoints_.end(), to,
                                      [](const Checkpoint& c, size_t o) { return c.chars < o; }));
  Shift(from, -ptrdiff_t(to - from), -ptrdiff_t(last - first));
  // A checkpoint that sat at to has moved onto from and may duplicate the one already there;
  // unique keeps the first of each character offset.
  checkpoints_.erase(
      std::unique(checkpoints_.begin(), checkpoints_.end(),
                  [](const Checkpoint& a, const Checkpoint& b) { return a.chars == b.chars; }),
      checkpoints_.end());
}
