// ValidateNumber on any text and range: a valid value lies in the range and
// is the rounded number ParseReal reads; an invalid one is 0.
//
// Input: the bounds as two 32-bit integers (little-endian), then the text.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "data/numbers.h"
#include "fuzz_check.h"
#include "ui/validate_number.h"

using namespace quintrel;

namespace {

std::int32_t TakeInt32(const std::uint8_t* data) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(data[i]) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  const int lower = TakeInt32(data);
  const int upper = TakeInt32(data + 4);
  const std::string_view text(reinterpret_cast<const char*>(data) + 8, size - 8);

  std::int32_t value = 12345;
  bool ok = true;
  ValidateNumber(text, value, lower, upper, ok);
  if (!ok) {
    FUZZ_CHECK(value == 0);
    return 0;
  }
  if (text.empty()) {
    FUZZ_CHECK(lower == 0 && value == 0);
    return 0;
  }
  const TParsedReal parsed = ParseReal(text);
  FUZZ_CHECK(parsed.Accepted());
  FUZZ_CHECK(lower <= parsed.Value && parsed.Value <= upper);
  FUZZ_CHECK(lower <= value && value <= upper);
  FUZZ_CHECK(std::fabs(value - parsed.Value) <= 0.5);
  return 0;
}
