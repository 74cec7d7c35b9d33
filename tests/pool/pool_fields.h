// Fields for the pool tests.
#pragma once

#include "sim/odds_field.h"

namespace quintrel::testing {

// The made-up field of FillField with every Last8 slot decided for the
// first team of its eight (Wins raised by three, as after three wins): only
// the Final Four, the final two and the champion are left to play above
// them, so the best picks there can be worked out by hand.
TOddsField EightLeftField();

// The sample bracket with the decided slots of AddDecidedSlots.
TOddsField SampleFieldWithDecidedSlots();

}  // namespace quintrel::testing
