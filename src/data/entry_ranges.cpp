/*
 * Lists a record's fields outside the window's entry ranges as one comma-joined phrase, in
 * kEntryRanges order.
 */
#include "data/entry_ranges.h"

#include "data/numbers.h"

namespace quintrel {

std::string OutsideEntryRanges(const TTeam& record) {
  std::string outside;
  for (const TEntryRange& range : kEntryRanges) {
    // The member pointer lets one loop read all three fields.
    const std::int32_t value = record.*range.Member;
    if (value >= range.Lower && value <= range.Upper) continue;
    if (!outside.empty()) outside += ", ";
    outside += std::string(range.Field) + " " + FormatInt(value) + " (" + FormatInt(range.Lower) +
               " to " + FormatInt(range.Upper) + ")";
  }
  return outside;
}

}  // namespace quintrel
