#include "view/decoded_text.h"

#include <algorithm>

#include "sjis/byte_class.h"

namespace {

// The reader of a reading: romaji converted, S-JIS as it is, JIS decoded (its output ends with
// a NUL, which ends the layout).
template <class Variant, class Plain>
Variant ReaderOf(std::string_view text, Reading reading) {
  if (reading == Reading::kRomaji)
    return RomajiReader(text);
  if (reading == Reading::kSjis)
    return Plain{text, 0};
  return JisReader(text, reading);
}

}  // namespace

DecodedReader::DecodedReader(std::string_view text, Reading reading)
    : reader_(ReaderOf<decltype(reader_), Plain>(text, reading)) {}

bool DecodedReader::Plain::Next(std::string& out, size_t want) {
  if (pos == text.size())
    return false;
  const size_t n = std::min(std::max<size_t>(want, 1), text.size() - pos);
  out.append(text.substr(pos, n));
  pos += n;
  return true;
}

bool DecodedReader::Next(std::string& out, size_t want) {
  return std::visit([&](auto& reader) { return reader.Next(out, want); }, reader_);
}

LazyText DecodedText(std::string_view text, Reading reading) {
  if (reading == Reading::kSjis)
    return LazyText(text);
  return LazyText([reader = DecodedReader(text, reading)](std::string& out) mutable {
    return reader.Next(out, kDecodePiece);
  });
}

std::string LaidOutBytes(std::string_view text, Reading reading) {
  LazyText lazy = DecodedText(text, reading);
  std::string_view bytes = lazy.Whole();
  if (DecodesJis(reading))
    bytes.remove_suffix(1);  // the decoder's NUL, its only one
  return std::string(bytes.substr(0, LaidOutLength(bytes)));
}

LaidOutStream::LaidOutStream(Reading reading) : reading_(reading), jis_(reading) {}

void LaidOutStream::Pass(std::string_view decoded, std::string& out) {
  size_t i = take_next_ ? 1 : 0;
  take_next_ = false;
  while (i < decoded.size()) {
    const auto c = static_cast<unsigned char>(decoded[i]);
    if (c == 0) {
      ended_ = true;
      break;
    }
    i += CharLength(c);
  }
  take_next_ = i > decoded.size();
  out.append(decoded.substr(0, std::min(i, decoded.size())));
}

void LaidOutStream::ConvertRomaji(bool last, std::string& out) {
  const size_t cut = last ? romaji_.size() : RomajiCut(romaji_);
  if (cut == 0)
    return;
  converted_.assign(romaji_, 0, cut);
  RomajiToKana(converted_);
  romaji_.erase(0, cut);
  Pass(converted_, out);
}

void LaidOutStream::Feed(std::string_view piece, bool last, std::string& out) {
  if (ended_)
    return;
  if (reading_ == Reading::kSjis) {
    Pass(piece, out);
  } else if (reading_ == Reading::kRomaji) {
    romaji_.append(piece);
    ConvertRomaji(last, out);
  } else {
    jis_.Feed(piece, last, out);
    if (jis_.Ended()) {
      out.pop_back();  // the decoder's NUL
      ended_ = true;
    }
  }
  if (last)
    ended_ = true;
}

LineIndex::LineIndex(std::string_view text, Reading reading) : text_(text), reading_(reading) {
  // The layout passes over skipped lines a byte at a time: a CR ends a line and takes the
  // byte after it along, a NUL ends the text.
  DecodedReader reader(text, reading);
  std::string piece;
  size_t base = 0;  // decoded offset of piece[0]
  size_t i = 0;     // decoded offset the layout reads next
  int32_t lines = 0;
  for (;;) {
    const DecodedReader before = reader;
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
    LazyText whole = DecodedText(text_, reading_);
    return LayOutText(whole, first_line, surface);
  }
  const Checkpoint& c = *(after - 1);
  const LayoutStart start{c.start - c.piece, c.lines};
  if (reading_ == Reading::kSjis) {
    LazyText rest(text_.substr(c.piece));
    return LayOutText(rest, first_line, surface, start);
  }
  LazyText rest(
      [reader = c.reader](std::string& out) mutable { return reader.Next(out, kDecodePiece); });
  return LayOutText(rest, first_line, surface, start);
}
