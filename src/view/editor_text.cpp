#include "view/editor_text.h"

#include <algorithm>
#include <cstring>

#include "display/layout.h"

namespace {

Reading Detect(std::string_view bytes, size_t& at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const Reading reading = DetectCode(p, bytes.size());
  at = bytes.size();
  if (reading != Reading::kRomaji) {
    // The deciding byte: the first ESC or lead byte.
    at = std::find_if(bytes.begin(), bytes.end(),
                      [](char c) { return c == 0x1B || IsSjisLead(c); }) -
         bytes.begin();
  }
  return reading;
}

}  // namespace

void EditorText::Changed() {
  ++version_;
  for (auto& index : lines_)
    index.reset();
}

void EditorText::Assign(std::string_view bytes) {
  buffer_.assign(bytes);
  begin_ = 0;
  clean_ = 0;
  decided_ = false;
  Changed();
}

void EditorText::Replace(size_t pos, size_t removed, std::string_view inserted) {
  const size_t size = buffer_.size() - begin_;
  pos = std::min(pos, size);
  removed = std::min(removed, size - pos);
  Splice(pos, removed, inserted);
  Changed();
  if (decided_ && at_ < pos)
    return;  // the deciding byte lies before the edit
  if (decided_ && (reading_ == Reading::kRomaji || at_ >= pos + removed)) {
    // Only the inserted bytes can decide sooner; otherwise the answer moves with its byte.
    size_t k;
    const Reading reading = Detect(inserted, k);
    if (reading != Reading::kRomaji) {
      reading_ = reading;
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

void EditorText::Splice(size_t pos, size_t removed, std::string_view inserted) {
  const size_t after = buffer_.size() - begin_ - pos - removed;
  if (pos >= after) {
    buffer_.replace(begin_ + pos, removed, inserted);
    return;
  }
  if (begin_ + removed < inserted.size()) {
    // Room before the text, a sixteenth of it, so that edits at the start stay cheap.
    const size_t room = inserted.size() + (buffer_.size() - begin_) / 16 + 64;
    buffer_.insert(0, room - begin_, '\0');
    begin_ = room;
  }
  const size_t new_begin = begin_ + removed - inserted.size();
  std::memmove(buffer_.data() + new_begin, buffer_.data() + begin_, pos);
  if (!inserted.empty())  // an empty view may have no data at all
    std::memcpy(buffer_.data() + new_begin + pos, inserted.data(), inserted.size());
  begin_ = new_begin;
}

Reading EditorText::Detected() {
  if (!decided_) {
    size_t k;
    reading_ = Detect(Bytes().substr(clean_), k);
    at_ = clean_ + k;
    decided_ = true;
  }
  clean_ = at_;
  return reading_;
}

const LineIndex& EditorText::Lines(Reading reading) {
  auto& index = lines_[ReadingIndex(reading)];
  if (!index)
    index = std::make_unique<LineIndex>(Bytes(), reading);
  return *index;
}
