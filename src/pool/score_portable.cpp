// Scoring at the portable level: the 64 bytes compared eight at a time in
// 64-bit words, each word's equal bytes found without a branch and gathered
// into eight bits by one multiplication.
#include <cstdint>
#include <cstring>

#include "pool/score_table.h"

namespace quintrel {
namespace portable_score {
namespace {

#include "pool/score_terms.inl"

constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
constexpr std::uint64_t kHigh = 0x8080808080808080ull;

std::uint64_t EqualBits(const TPickBytes& a, const TPickBytes& b) {
  std::uint64_t mask = 0;
  for (int w = 0; w < 8; ++w) {
    std::uint64_t x, y;
    std::memcpy(&x, a.Byte + 8 * w, 8);
    std::memcpy(&y, b.Byte + 8 * w, 8);
    const std::uint64_t d = x ^ y;
    // The high bit of every byte of d that is zero: adding 0x7F carries into
    // the high bit for any nonzero low seven bits.
    const std::uint64_t zero = ~(((d & kLow7) + kLow7) | d) & kHigh;
    // One bit per byte at 8i gathered to bit i of the top byte (no carries:
    // every partial product lands on its own bit).
    mask |= ((zero >> 7) * 0x0102040810204080ull >> 56) << (8 * w);
  }
  return mask;
}

}  // namespace
}  // namespace portable_score

void ScoreEntriesPortable(const TScoreView& table, const TPickBytes& outcome,
                          std::int64_t* scores) {
  portable_score::ScoreAll(
      table, [&](const TPickBytes& picks) { return portable_score::EqualBits(picks, outcome); },
      scores);
}

}  // namespace quintrel
