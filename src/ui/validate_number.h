// The check of one number typed into a team row. Free of Qt: it sees the
// box's text as bytes.
#pragma once

#include <cstdint>
#include <string_view>

namespace quintrel {

// Sets ok and value from text against the inclusive range lower..upper.
// The empty text is valid, with value 0, only when lower is 0. Otherwise the
// whole text must be a number by ParseReal (a magnitude beyond a double's
// range is no number) and lie in the range before rounding; value is then
// RoundEven of it. Whenever ok comes back false, value is 0.
void ValidateNumber(std::string_view text, std::int32_t& value, int lower, int upper, bool& ok);

}  // namespace quintrel
