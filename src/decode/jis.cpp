#include "decode/jis.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

constexpr unsigned char kEsc = 0x1B;

// The pair that stands for a code the decoder cannot map: the black square.
constexpr unsigned char kBadFirst = 0x81;
constexpr unsigned char kBadSecond = 0xA1;

// Shift-JIS bytes by JIS byte: kLead[j1] is the first byte, kTrail[j1 & 1][j2] the second;
// 0 where a JIS byte lies outside 0x21-0x7E.
struct PairTables {
  unsigned char lead[256] = {};
  unsigned char trail[2][256] = {};
  constexpr PairTables() {
    for (unsigned j = 0x21; j <= 0x7E; ++j) {
      lead[j] = static_cast<unsigned char>(((j - 0x21) >> 1) + (j < 0x5F ? 0x81 : 0xC1));
      // Odd rows take the trail bytes below 0x9F (skipping 0x7F), even rows those from 0x9F.
      trail[1][j] = static_cast<unsigned char>(j + (j < 0x60 ? 0x1F : 0x20));
      trail[0][j] = static_cast<unsigned char>(j + 0x7E);
    }
  }
};
constexpr PairTables kPair;

inline void PairToSjis(unsigned j1, unsigned j2, unsigned char* out) {
  const unsigned char s1 = kPair.lead[j1 & 0xFF];
  const unsigned char s2 = kPair.trail[j1 & 1][j2 & 0xFF];
  const bool bad = s1 == 0 || s2 == 0;
  out[0] = bad ? kBadFirst : s1;
  out[1] = bad ? kBadSecond : s2;
}

// The Shift-JIS pair of every JIS pair, indexed by the two bytes as they lie in memory (read
// as a uint16_t) and stored as they are to be written, so that the pair loop moves one
// 16-bit value in and one out.
struct PairWords {
  uint16_t sjis[65536];
  PairWords() {
    for (unsigned j1 = 0; j1 < 256; ++j1) {
      for (unsigned j2 = 0; j2 < 256; ++j2) {
        const unsigned char in[2] = {static_cast<unsigned char>(j1),
                                     static_cast<unsigned char>(j2)};
        unsigned char out[2];
        PairToSjis(j1, j2, out);
        uint16_t at;
        std::memcpy(&at, in, 2);
        std::memcpy(&sjis[at], out, 2);
      }
    }
  }
};
const PairWords kPairWords;

// The Shift-JIS pair of the JIS pair at in, written at out.
inline void PutPair(const unsigned char* in, unsigned char* out) {
  uint16_t pair;
  std::memcpy(&pair, in, 2);
  std::memcpy(out, &kPairWords.sjis[pair], 2);
}

constexpr uint64_t kOnes = 0x0101010101010101u;
constexpr uint64_t kHigh = 0x8080808080808080u;

// The high bit of each byte of w that equals b, and perhaps of bytes after such a byte in
// memory order; 0 exactly when w holds no byte b.
inline uint64_t BytesEqual(uint64_t w, unsigned char b) {
  const uint64_t x = w ^ (kOnes * b);
  return (x - kOnes) & ~x & kHigh;
}

// How many of the 8 bytes that make up w come before the first one marked in `found`
// (nonzero, as BytesEqual gives it); the first mark is exact.
inline int FirstMarked(uint64_t found) {
  if constexpr (std::endian::native == std::endian::little)
    return std::countr_zero(found) >> 3;
  else
    return std::countl_zero(found) >> 3;
}

// BytesEqual for the bytes that end a run: ESC, and NUL too where a NUL ends the input.
template <bool NulEnds>
inline uint64_t RunEnds(uint64_t w) {
  return NulEnds ? BytesEqual(w, kEsc) | BytesEqual(w, 0) : BytesEqual(w, kEsc);
}

// Copies [in, stop) to out up to its first ESC (or NUL, with NulEnds); returns where it
// stopped. Whole words are written while they lie in [in, stop), so bytes after the copy
// (within the room that [in, stop) maps to) may be overwritten; what follows writes them again.
template <bool NulEnds>
inline const unsigned char* CopyRun(const unsigned char* in, const unsigned char* stop,
                                    unsigned char* out) {
  const unsigned char* q = in;
  while (stop - q >= 8) {
    uint64_t w;
    std::memcpy(&w, q, 8);
    std::memcpy(out + (q - in), &w, 8);
    if (const uint64_t ends = RunEnds<NulEnds>(w))
      return q + FirstMarked(ends);
    q += 8;
  }
  while (q < stop && *q != kEsc && !(NulEnds && *q == 0)) {
    out[q - in] = *q;
    ++q;
  }
  return q;
}

// The first NUL among the n bytes at p, or p + n.
inline const unsigned char* FindNul(const unsigned char* p, size_t n) {
  const unsigned char* const end = p + n;
  while (end - p >= 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    if (const uint64_t nul = BytesEqual(w, 0))
      return p + FirstMarked(nul);
    p += 8;
  }
  while (p < end && *p != 0) {
    ++p;
  }
  return p;
}

// What the bytes at `in` (an ESC) switch to: 1 for the single-byte state, 2 for the two-byte
// state, 0 when they begin none of ESC ( B, ESC ( J, ESC $ @, ESC $ B.
inline int EscapeAt(const unsigned char* in, const unsigned char* end) {
  if (end - in < 3) {
    return 0;
  }
  if (in[1] == '(') {
    return in[2] == 'B' || in[2] == 'J' ? 1 : 0;
  }
  if (in[1] == '$') {
    return in[2] == '@' || in[2] == 'B' ? 2 : 0;
  }
  return 0;
}

struct JisProgress {
  const unsigned char* in;
  unsigned char* out;
  bool two_byte;
  int result;  // -1 while input is left, else what JisToSjis returns (the NUL is written)
};

// Decodes [in, end) until the input is used up, or until `out` has reached `goal`; the step
// that crosses `goal` may write one byte past it. `raw`: the text is read as JIS without escapes.
// When `end` is not the end of the input (`final` false), decoding stops before an escape or pair
// that may reach past it, so that it can go on once more input is known. NulEnds (only with
// `final`): the input ends at its first NUL before `end`, found as the decoder goes.
template <bool NulEnds = false>
JisProgress DecodeJis(const unsigned char* in, const unsigned char* end, unsigned char* out,
                      const unsigned char* goal, bool two_byte, bool raw, bool final) {
  while (out < goal) {
    const bool at_end = in == end || (NulEnds && *in == 0);
    if (at_end || (!final && end - in < 3 && (*in == kEsc || two_byte || raw))) {
      if (!final)
        return {in, out, two_byte, -1};
      if (at_end) {
        *out++ = 0;
        return {in, out, two_byte, 1};
      }
    }
    const unsigned char c = *in;
    if (c == kEsc) {
      if (int to = EscapeAt(in, end)) {
        two_byte = to == 2;
        in += 3;
        continue;
      }
    }
    if (!two_byte && !(raw && (c == kEsc || c == '$'))) {
      // Copy the plain bytes up to the next byte that can change the state.
      const unsigned char* stop = in + std::min<size_t>(end - in, goal - out);
      const unsigned char* q = in + 1;
      if (raw) {
        while (q < stop && *q != kEsc && *q != '$' && !(NulEnds && *q == 0)) {
          ++q;
        }
        std::memcpy(out, in, q - in);
      } else {
        out[0] = c;
        q = CopyRun<NulEnds>(q, stop, out + 1);
      }
      out += q - in;
      in = q;
      continue;
    }
    // A pair; in a text read as JIS without escapes a '$' or a stray ESC also brings back
    // the two-byte state.
    two_byte = true;
    if (end - in < 2 || (NulEnds && in[1] == 0)) {
      *out++ = 0;
      return {NulEnds ? in + 1 : end, out, two_byte, 0};
    }
    PutPair(in, out);
    out += 2;
    in += 2;
    // Stay in the pair loop while no ESC can end the two-byte state: four pairs at a time
    // while the output has room for them. Their eight bytes are written even when one holds
    // an ESC (what is written from that pair on is written again later); the loop after
    // goes on from that pair, pairing an ESC on its second byte and stopping at one on its first.
    while (goal - out >= 8 && end - in >= 8) {
      uint64_t w;
      std::memcpy(&w, in, 8);
      const uint64_t esc = RunEnds<NulEnds>(w);
      for (int k = 0; k < 8; k += 2) {
        PutPair(in + k, out + k);
      }
      if (esc) {
        // Up to the pair that holds the ESC (or NUL).
        const int pairs = FirstMarked(esc) & ~1;
        in += pairs;
        out += pairs;
        break;
      }
      in += 8;
      out += 8;
    }
    while (out < goal && end - in >= 2 && *in != kEsc && !(NulEnds && (in[0] == 0 || in[1] == 0))) {
      PutPair(in, out);
      out += 2;
      in += 2;
    }
  }
  return {in, out, two_byte, -1};
}

}  // namespace

void JisPairToSjis(unsigned char& first, unsigned char& second) {
  unsigned char s[2];
  PairToSjis(first, second, s);
  first = s[0];
  second = s[1];
}

int JisToSjis(unsigned char* out, const unsigned char* in, Reading reading) {
  const size_t len = std::strlen(reinterpret_cast<const char*>(in));
  const bool raw = reading == Reading::kRawJis;
  return DecodeJis(in, in + len, out, out + len + 1, raw, raw, true).result;
}

size_t JisToSjis(unsigned char* out, const unsigned char* in, size_t length, Reading reading) {
  const bool raw = reading == Reading::kRawJis;
  return DecodeJis<true>(in, in + length, out, out + length + 1, raw, raw, true).out - out - 1;
}

JisReader::JisReader(std::string_view text, Reading reading)
    : text_(text), two_byte_(reading == Reading::kRawJis), raw_(reading == Reading::kRawJis) {}

void JisReader::LookAhead(size_t want) {
  // The decoder takes at least a byte of input for every byte of output, so twice what is
  // wanted is nearly always enough; the input ends at its first NUL, found as we go.
  const size_t scan = std::min(std::max<size_t>(2 * want, 4096), text_.size() - known_);
  const auto* from = reinterpret_cast<const unsigned char*>(text_.data()) + known_;
  if (const size_t nul = FindNul(from, scan) - from; nul < scan) {
    text_ = text_.substr(0, known_ + nul);
  }
  known_ = std::min(known_ + scan, text_.size());
}

bool JisReader::Next(std::string& out, size_t want) {
  if (done_) {
    return false;
  }
  want = std::max<size_t>(want, 1);
  const size_t start = out.size();
  while (!done_ && out.size() - start < want) {
    if (known_ - pos_ < 3 * want + 3 && known_ < text_.size())
      LookAhead(want);
    const bool final = known_ == text_.size();
    // What is left of the output, its NUL included, is at most one byte longer than what
    // is left of the input.
    const size_t goal = std::min(want - (out.size() - start), known_ - pos_ + 1);
    const size_t old = out.size();
    out.resize(old + goal + 1);
    auto* base = reinterpret_cast<unsigned char*>(out.data()) + old;
    const auto* in = reinterpret_cast<const unsigned char*>(text_.data());
    const JisProgress p =
        DecodeJis(in + pos_, in + known_, base, base + goal, two_byte_, raw_, final);
    out.resize(old + (p.out - base));
    pos_ = p.in - in;
    two_byte_ = p.two_byte;
    done_ = p.result >= 0;
  }
  return true;
}

size_t JisStream::Decode(std::string_view in, bool last, std::string& out) {
  const auto* begin = reinterpret_cast<const unsigned char*>(in.data());
  // The output is at most one byte longer than the input.
  const size_t old = out.size();
  out.resize(old + in.size() + 2);
  auto* base = reinterpret_cast<unsigned char*>(out.data()) + old;
  const JisProgress p =
      DecodeJis(begin, begin + in.size(), base, base + in.size() + 1, two_byte_, raw_, last);
  out.resize(old + (p.out - base));
  two_byte_ = p.two_byte;
  ended_ = p.result >= 0;
  return p.in - begin;
}

void JisStream::Feed(std::string_view piece, bool last, std::string& out) {
  if (ended_)
    return;
  const auto* begin = reinterpret_cast<const unsigned char*>(piece.data());
  if (const size_t nul = FindNul(begin, piece.size()) - begin; nul < piece.size()) {
    piece = piece.substr(0, nul);
    last = true;
  }
  if (!held_.empty()) {
    // The cut escape sequence or pair, completed by the piece's first bytes.
    const size_t before = held_.size();
    const size_t take = std::min<size_t>(piece.size(), 8);
    held_.append(piece.substr(0, take));
    const size_t used = Decode(held_, last && take == piece.size(), out);
    if (used < before) {
      held_.erase(0, used);
      return;  // the piece was too short to complete it
    }
    held_.clear();
    piece.remove_prefix(used - before);
  }
  if (!ended_)
    held_.assign(piece.substr(Decode(piece, last, out)));
}
