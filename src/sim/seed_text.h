// The seed-text step of a Run: the "Random Seed" text turned into discarded
// draws of the random source.
#pragma once

#include <string_view>

namespace quintrel {

// When ParseReal accepts the text, its value is clamped to 0..32767 and
// rounded halves-to-even to n, and n + 1 draws are discarded. A text not
// accepted (also one too large for a double) draws nothing.
void ApplySeedText(std::string_view text);

}  // namespace quintrel
