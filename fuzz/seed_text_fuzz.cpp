// ApplySeedText on any text: a text ParseReal does not accept draws nothing;
// an accepted one draws between 1 and 32768 times, n + 1 for a value in
// 0..32767 whose nearest integer is n.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "data/numbers.h"
#include "data/random.h"
#include "fuzz_check.h"
#include "sim/seed_text.h"

using namespace quintrel;

namespace {

constexpr int kMostDraws = 32768;

// The draws between two generator states, or -1 when more than kMostDraws.
int DrawsBetween(std::uint32_t from, std::uint32_t to) {
  RandomState = from;
  for (int draws = 0; draws <= kMostDraws; ++draws) {
    if (RandomState == to) return draws;
    StepRandom();
  }
  return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::uint32_t start = 0x2545F491u + static_cast<std::uint32_t>(size);
  RandomState = start;
  ApplySeedText(text);
  const int draws = DrawsBetween(start, RandomState);

  const TParsedReal parsed = ParseReal(text);
  if (!parsed.Accepted()) {
    FUZZ_CHECK(draws == 0);
    return 0;
  }
  FUZZ_CHECK(draws >= 1 && draws <= kMostDraws);
  const double x = parsed.Value;
  if (x >= 0 && x <= kMostDraws - 1) {
    FUZZ_CHECK(std::fabs((draws - 1) - x) <= 0.5);
  } else {
    FUZZ_CHECK(draws == (x < 0 ? 1 : kMostDraws));
  }
  return 0;
}
