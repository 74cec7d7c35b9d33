/*
 * Flattens the per-level exclusion bitmask into pairs: an outcome index counted from the first
 * result slot, and the origin barred there.
 */
#include "odds/out_check.h"

#include "sim/bracket_shape.h"

namespace quintrel {

TOutCheck::TOutCheck(const TOriginMask& excluded) {
  for (int level = 1; level < kLevels; ++level) {
    for (int origin = 0; origin < kOrigins; ++origin) {
      if ((excluded[level] >> origin & 1) == 0) continue;
      outs_.push_back({FlatSlot(level, PathSlot(level, origin)) - kFirstResultSlot,
                       static_cast<std::uint8_t>(origin)});
    }
  }
}

}  // namespace quintrel
