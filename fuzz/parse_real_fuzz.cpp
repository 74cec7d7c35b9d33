// ParseReal on any text: the verdict is consistent with where it stops, and
// an accepted number has the value the C library gives the same text.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/numbers.h"
#include "fuzz_check.h"

using quintrel::ParseReal;

namespace {

bool MantissaHasDigit(std::string_view text) {
  for (char c : text) {
    if (c == 'e' || c == 'E') return false;
    if (c >= '0' && c <= '9') return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const quintrel::TParsedReal parsed = ParseReal(text);
  const int n = static_cast<int>(size);
  FUZZ_CHECK(parsed.ErrorPos >= 0 && parsed.ErrorPos <= n + 1);
  if (parsed.ErrorPos > 0) {
    FUZZ_CHECK(!parsed.Accepted());
    // The first character that does not fit is found left to right: what
    // follows it cannot move it.
    if (parsed.ErrorPos <= n) {
      FUZZ_CHECK(ParseReal(std::string_view(text).substr(0, parsed.ErrorPos)).ErrorPos ==
                 parsed.ErrorPos);
    }
    return 0;
  }
  FUZZ_CHECK(std::isfinite(parsed.Value));
  if (parsed.OutOfRange) {
    FUZZ_CHECK(parsed.Value == 0.0);
    return 0;
  }
  // An accepted text is a number strtod reads whole (the "C" locale: the
  // target never sets another), unless its mantissa has no digit at all.
  if (MantissaHasDigit(text)) {
    char* end = nullptr;
    const double expected = std::strtod(text.c_str(), &end);
    FUZZ_CHECK(end == text.c_str() + text.size());
    FUZZ_CHECK(parsed.Value == expected);
  } else {
    FUZZ_CHECK(parsed.Value == 0.0);
  }
  return 0;
}
