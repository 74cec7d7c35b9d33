/*
 * Turns the Run's seed text into discarded draws of the random source; the parsed value is clamped
 * and rounded first.
 */
#include "sim/seed_text.h"

#include <cstdint>

#include "data/numbers.h"
#include "data/random.h"

namespace quintrel {

namespace {

constexpr double kMaxSeed = 32767;

}  // namespace

void ApplySeedText(std::string_view text) {
  const TParsedReal parsed = ParseReal(text);
  if (!parsed.Accepted()) return;
  const double x = parsed.Value;
  // Stays 0 for a negative value, so one draw is still skipped.
  std::int64_t n = 0;
  if (x > kMaxSeed) {
    n = static_cast<std::int64_t>(kMaxSeed);
  } else if (x >= 0) {
    n = RoundEven(x);
  }
  SkipDraws(n + 1);
}

}  // namespace quintrel
