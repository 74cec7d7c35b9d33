#include "check/finding_text.h"

#include "data/numbers.h"

namespace quintrel {

std::string OutsideEntryRanges(const TTeam& record) {
  std::string outside;
  for (const TEntryRange& range : kEntryRanges) {
    const std::int32_t value = record.*range.Member;
    if (value >= range.Lower && value <= range.Upper) continue;
    if (!outside.empty()) outside += ", ";
    outside += std::string(range.Field) + " " + FormatInt(value) + " (" + FormatInt(range.Lower) +
               " to " + FormatInt(range.Upper) + ")";
  }
  return outside;
}

std::string QuotedName(std::string_view name) { return "\"" + std::string(name) + "\""; }

std::string RecordText(const TTeam& record) {
  if (IsZeroRecord(record)) return "an empty record";
  return QuotedName(NameOf(record)) + " rank " + FormatInt(record.Rank) + ", wins " +
         FormatInt(record.Wins) + ", losses " + FormatInt(record.Losses);
}

std::string SlotText(TTableId table, int slot) {
  return std::string(TableName(table)) + " slot " + std::to_string(slot);
}

std::string LineRef(std::int64_t line) {
  return line == 0 ? std::string("no line") : "line " + std::to_string(line);
}

}  // namespace quintrel
