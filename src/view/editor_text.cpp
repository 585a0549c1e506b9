#include "view/editor_text.h"

#include <algorithm>

#include "display/layout.h"

namespace {

int Detect(std::string_view bytes, size_t& at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const int mode = DetectCode(p, bytes.size());
  at = bytes.size();
  if (mode != 1) {
    // The deciding byte: the first ESC or lead byte.
    at = std::find_if(bytes.begin(), bytes.end(),
                      [](char c) { return c == 0x1B || IsSjisLead(c); }) -
         bytes.begin();
  }
  return mode;
}

}  // namespace

void EditorText::Changed() {
  ++version_;
  for (auto& index : lines_)
    index.reset();
}

void EditorText::Assign(std::string_view bytes) {
  bytes_.assign(bytes);
  clean_ = 0;
  decided_ = false;
  Changed();
}

void EditorText::Replace(size_t pos, size_t removed, std::string_view inserted) {
  pos = std::min(pos, bytes_.size());
  removed = std::min(removed, bytes_.size() - pos);
  bytes_.replace(pos, removed, inserted);
  Changed();
  if (decided_ && at_ < pos)
    return;  // the deciding byte lies before the edit
  if (decided_ && (mode_ == 1 || at_ >= pos + removed)) {
    // Only the inserted bytes can decide sooner; otherwise the answer moves with its byte.
    size_t k;
    const int mode = Detect(inserted, k);
    if (mode != 1) {
      mode_ = mode;
      at_ = pos + k;
    } else {
      at_ = at_ + inserted.size() - removed;
    }
    return;
  }
  // The deciding byte went with the edit: look again from the edit on.
  decided_ = false;
  clean_ = std::min(clean_, pos);
}

int EditorText::Detected() {
  if (!decided_) {
    size_t k;
    mode_ = Detect(std::string_view(bytes_).substr(clean_), k);
    at_ = clean_ + k;
    decided_ = true;
  }
  clean_ = at_;
  return mode_;
}

const LineIndex& EditorText::Lines(int mode) {
  auto& index = lines_[std::clamp(mode, 0, 4)];
  if (!index)
    index = std::make_unique<LineIndex>(bytes_, mode);
  return *index;
}
