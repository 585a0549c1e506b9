// The bytes that the layout reads for an editor text in a reading: romaji turned into kana,
// JIS (with or without escapes) decoded into Shift-JIS up to the decoder's NUL, S-JIS as
// it is. The render pass and the command-line tool's convert both read them
// from here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "decode/jis.h"
#include "decode/romaji.h"
#include "display/layout.h"

// How much decoded text the layout asks for at a time. A viewer page holds a few thousand
// bytes at most, so this keeps decoding close to what is drawn.
inline constexpr size_t kDecodePiece = 4096;

// Reads the layout's bytes of a text in a reading piece by piece. A copy goes on from
// where the original stood. The text must outlive the reader.
class DecodedReader {
 public:
  DecodedReader(std::string_view text, Reading reading);
  // Appends the next piece, at least `want` bytes unless the text ends first; false, adding
  // nothing, once everything has been given.
  bool Next(std::string& out, size_t want = kDecodePiece);

 private:
  struct Plain {
    std::string_view text;
    size_t pos;
    bool Next(std::string& out, size_t want);
  };
  std::variant<Plain, RomajiReader, JisReader> reader_;
};

// The layout's text for the editor's text in a reading, decoded piece by piece as the
// layout asks for it. text must outlive the result.
LazyText DecodedText(std::string_view text, Reading reading);

// What the layout reads of that text when no edge stops it: every decoded byte up to the
// first NUL that the layout reads as a character. The decoder's closing NUL is not part of
// it.
std::string LaidOutBytes(std::string_view text, Reading reading);

// The same bytes as LaidOutBytes, made as the text comes in piece by piece, in time that
// grows as the text does and memory that does not grow with it: romaji is held only from
// the last place where it can be cut (see RomajiCut), a few letters before the end of a
// run without a vowel.
class LaidOutStream {
 public:
  explicit LaidOutStream(Reading reading);
  // Takes the next piece of the text (`last`: nothing follows) and appends what it gives.
  void Feed(std::string_view piece, bool last, std::string& out);
  // The output has ended: nothing more of the text needs to be read.
  bool Ended() const { return ended_; }
  // The bytes of romaji text held until more of it comes.
  size_t HeldBytes() const { return romaji_.size(); }

 private:
  // Appends decoded bytes up to the first NUL that the layout reads as a character.
  void Pass(std::string_view decoded, std::string& out);
  // Converts the held romaji text up to where a conversion of the rest cannot reach back.
  void ConvertRomaji(bool last, std::string& out);

  Reading reading_;
  JisStream jis_;
  std::string romaji_;      // romaji text not converted yet, from a character start
  std::string converted_;   // scratch for the conversion
  bool take_next_ = false;  // the last byte passed was a CR or a lead byte
  bool ended_ = false;
};

// Where the layout of a text in one reading can begin on its way to a line far down: a
// checkpoint at each piece of the decoded text, with the lines passed before it and the
// reader as it stood, found in one pass over the text. The text must outlive the index.
class LineIndex {
 public:
  LineIndex(std::string_view text, Reading reading);

  // Lays out from line first_line on, as LayOutText from the first byte would, but from the
  // last checkpoint before that line where the viewer lets skipping begin there.
  LayoutResult LayOut(int32_t first_line, Surface& surface) const;

 private:
  struct Checkpoint {
    int32_t lines;         // lines passed before `start`
    size_t start;          // decoded offset where the layout goes on
    size_t piece;          // decoded offset of the piece that `reader` gives next
    DecodedReader reader;  // as it stood before that piece
  };

  std::string_view text_;
  Reading reading_;
  std::vector<Checkpoint> checkpoints_;
};
