#include "ui/validate_number.h"

#include "data/numbers.h"

namespace quintrel {

void ValidateNumber(std::string_view text, std::int32_t& value, int lower, int upper, bool& ok) {
  ok = false;
  value = 0;
  if (text.empty()) {
    ok = lower == 0;
    return;
  }
  const TParsedReal parsed = ParseReal(text);
  if (!parsed.Accepted()) return;
  // The range is tested before rounding: 16.4 is no rank although it would
  // round to 16.
  const double x = parsed.Value;
  if (static_cast<double>(lower) <= x && x <= static_cast<double>(upper)) {
    ok = true;
    value = static_cast<std::int32_t>(RoundEven(x));
  }
}

}  // namespace quintrel
