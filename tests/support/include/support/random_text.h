// Random texts for comparing a fast path with its reference: each test names the pieces that
// matter to the code it checks, and the text is a random string of them.
#pragma once

#include <random>
#include <string>
#include <vector>

// Up to max_pieces pieces, each chosen at random from pieces.
std::string RandomPieces(std::mt19937& rng, const std::vector<std::string>& pieces, int max_pieces);

// Up to max_pieces pieces of romaji (keys of the table in mixed case, single letters) mixed
// with everything else an editor can hold: kana, kanji, letters with a case, lone lead
// bytes, trails that no character has; now and then a lead byte at the very end.
std::string RandomRomajiText(std::mt19937& rng, int max_pieces);

// Up to max_length bytes, each at random: half of them any byte, half one of `picks`, the
// bytes that matter to the code under test.
std::string RandomBytes(std::mt19937& rng, const std::vector<unsigned char>& picks, int max_length);
