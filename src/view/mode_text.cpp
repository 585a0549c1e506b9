#include "view/mode_text.h"

#include <algorithm>

#include "view/form.h"

namespace {

// The reader of a mode: romaji converted, S-JIS as it is, JIS decoded (its output ends with
// a NUL, which ends the layout).
template <class Variant, class Plain>
Variant ReaderOf(std::string_view text, int mode) {
  if (mode == MODE_ROMAJI)
    return RomajiReader(text);
  if (mode == MODE_SJIS)
    return Plain{text, 0};
  return JisReader(text, mode);
}

}  // namespace

ModeReader::ModeReader(std::string_view text, int mode)
    : reader_(ReaderOf<decltype(reader_), Plain>(text, mode)) {}

bool ModeReader::Plain::Next(std::string& out, size_t want) {
  if (pos == text.size())
    return false;
  const size_t n = std::min(std::max<size_t>(want, 1), text.size() - pos);
  out.append(text.substr(pos, n));
  pos += n;
  return true;
}

bool ModeReader::Next(std::string& out, size_t want) {
  return std::visit([&](auto& reader) { return reader.Next(out, want); }, reader_);
}

LazyText ModeText(std::string_view text, int mode) {
  if (mode == MODE_SJIS)
    return LazyText(text);
  return LazyText([reader = ModeReader(text, mode)](std::string& out) mutable {
    return reader.Next(out, kDecodePiece);
  });
}

std::string LaidOutBytes(std::string_view text, int mode) {
  LazyText lazy = ModeText(text, mode);
  std::string_view bytes = lazy.Whole();
  if (mode == MODE_JIS || mode == MODE_RAWJIS)
    bytes.remove_suffix(1);  // the decoder's NUL, its only one
  return std::string(bytes.substr(0, LaidOutLength(bytes)));
}

LineIndex::LineIndex(std::string_view text, int mode) : text_(text), mode_(mode) {
  // The layout passes over skipped lines a byte at a time: a CR ends a line and takes the
  // byte after it along, a NUL ends the text.
  ModeReader reader(text, mode);
  std::string piece;
  size_t base = 0;  // decoded offset of piece[0]
  size_t i = 0;     // decoded offset the layout reads next
  int32_t lines = 0;
  for (;;) {
    const ModeReader before = reader;
    piece.clear();
    if (!reader.Next(piece, kDecodePiece))
      return;
    checkpoints_.push_back({lines, i, base, before});
    for (; i < base + piece.size();) {
      const char c = piece[i - base];
      if (c == '\0')
        return;
      if (c == '\r')
        ++lines;
      i += c == '\r' ? 2 : 1;
    }
    base += piece.size();
  }
}

LayoutResult LineIndex::LayOut(int32_t first_line, Surface& surface) const {
  // The last checkpoint that still lies before the line: the layout begins there skipping.
  auto after = std::partition_point(checkpoints_.begin(), checkpoints_.end(),
                                    [&](const Checkpoint& c) { return c.lines < first_line; });
  if (after == checkpoints_.begin() || !SkippingKeepsThePen(surface)) {
    LazyText whole = ModeText(text_, mode_);
    return LayOutText(whole, first_line, surface);
  }
  const Checkpoint& c = *(after - 1);
  const LayoutStart start{c.start - c.piece, c.lines};
  if (mode_ == MODE_SJIS) {
    LazyText rest(text_.substr(c.piece));
    return LayOutText(rest, first_line, surface, start);
  }
  LazyText rest(
      [reader = c.reader](std::string& out) mutable { return reader.Next(out, kDecodePiece); });
  return LayOutText(rest, first_line, surface, start);
}
