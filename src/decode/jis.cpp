#include "decode/jis.h"

#include <algorithm>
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
// that may reach past it, so that it can go on once more input is known.
JisProgress DecodeJis(const unsigned char* in, const unsigned char* end, unsigned char* out,
                      const unsigned char* goal, bool two_byte, bool raw, bool final) {
  while (out < goal) {
    if (in == end || (!final && end - in < 3 && (*in == kEsc || two_byte || raw))) {
      if (!final)
        return {in, out, two_byte, -1};
      if (in == end) {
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
        while (q < stop && *q != kEsc && *q != '$') {
          ++q;
        }
      } else if (const void* esc = std::memchr(q, kEsc, stop - q)) {
        q = static_cast<const unsigned char*>(esc);
      } else {
        q = stop;
      }
      std::memcpy(out, in, q - in);
      out += q - in;
      in = q;
      continue;
    }
    // A pair; in a text read as JIS without escapes a '$' or a stray ESC also brings back
    // the two-byte state.
    two_byte = true;
    if (end - in < 2) {
      *out++ = 0;
      return {end, out, two_byte, 0};
    }
    PairToSjis(c, in[1], out);
    out += 2;
    in += 2;
    // Stay in the pair loop while no ESC can end the two-byte state.
    while (out < goal && end - in >= 2 && *in != kEsc) {
      PairToSjis(in[0], in[1], out);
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

JisReader::JisReader(std::string_view text, Reading reading)
    : text_(text), two_byte_(reading == Reading::kRawJis), raw_(reading == Reading::kRawJis) {}

void JisReader::LookAhead(size_t want) {
  // The decoder takes at least a byte of input for every byte of output, so twice what is
  // wanted is nearly always enough; the input ends at its first NUL, found as we go.
  const size_t scan = std::min(std::max<size_t>(2 * want, 4096), text_.size() - known_);
  if (const void* nul = std::memchr(text_.data() + known_, 0, scan)) {
    text_ = text_.substr(0, static_cast<const char*>(nul) - text_.data());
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
  if (const size_t nul = piece.find('\0'); nul != std::string_view::npos) {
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
