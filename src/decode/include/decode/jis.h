// 7-bit JIS with escape sequences, and JIS read as two-byte codes, into Shift-JIS.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "reading/reading.h"

// Decodes the NUL-terminated `in` into `out` (room for strlen(in) + 1 bytes) and writes a NUL.
// Reading::kRawJis starts in the two-byte state and takes '$' or a stray ESC as the start of a
// pair; any other reading starts in the single-byte state. Returns 0 when the input ended inside a
// pair (that half pair is dropped), else 1.
int JisToSjis(unsigned char* out, const unsigned char* in, Reading reading);

// The same for the `length` bytes at `in`, which end at their first NUL if they hold one:
// `out` has room for length + 1 bytes and gets the decoder's NUL. Returns how many bytes
// come before that NUL.
size_t JisToSjis(unsigned char* out, const unsigned char* in, size_t length, Reading reading);

// One JIS X 0208 code to Shift-JIS, in place; bytes outside 0x21-0x7E give 0x81 0xA1.
void JisPairToSjis(unsigned char& first, unsigned char& second);

// The same decoding piece by piece, so that a reader can stop early and a piece costs what it
// gives. The input ends at its first NUL or at its end, whichever comes first. A copy of a
// reader goes on from where the original stood.
class JisReader {
 public:
  JisReader(std::string_view text, Reading reading);
  // Appends the next decoded bytes to out: at least `want` (taken as 1 when 0) unless the
  // output ends first, and at most one byte more. The last piece ends with the decoder's NUL.
  // Returns false, appending nothing, once everything has been given.
  bool Next(std::string& out, size_t want = 4096);

 private:
  // Finds out more of where the input ends.
  void LookAhead(size_t want);

  std::string_view text_;  // ends at the first NUL once that has been seen
  size_t known_ = 0;       // text_[0, known_) has no NUL
  size_t pos_ = 0;
  bool two_byte_;
  bool raw_;
  bool done_ = false;
};

// The same decoding as the input comes in, in memory that does not grow with it: each piece
// of input gives what it can decode without seeing what follows (an escape sequence or pair
// cut by the piece's end waits for the next piece). The input ends at its first NUL or
// with the last piece.
class JisStream {
 public:
  explicit JisStream(Reading reading)
      : two_byte_(reading == Reading::kRawJis), raw_(reading == Reading::kRawJis) {}
  // Appends what the piece gives; with `last`, everything up to and with the decoder's NUL.
  void Feed(std::string_view piece, bool last, std::string& out);
  // The output has ended (a NUL in the input, or the last piece): nothing more is needed.
  bool Ended() const { return ended_; }

 private:
  // Decodes what it can of in; returns how many bytes it took.
  size_t Decode(std::string_view in, bool last, std::string& out);

  std::string held_;  // the start of an escape sequence or pair cut by a piece's end
  bool two_byte_;
  bool raw_;
  bool ended_ = false;
};
