/*
 * Builds the quoted names, record summaries and line references that finding messages are put
 * together from. Name bytes pass through with no escaping.
 */
#include "check/finding_text.h"

#include "data/numbers.h"

namespace quintrel {

std::string QuotedName(std::string_view name) { return "\"" + std::string(name) + "\""; }

std::string RecordText(const TTeam& record) {
  if (IsZeroRecord(record)) return "an empty record";
  return QuotedName(NameOf(record)) + " rank " + FormatInt(record.Rank) + ", wins " +
         FormatInt(record.Wins) + ", losses " + FormatInt(record.Losses);
}

std::string LineRef(std::int64_t line) {
  return line == 0 ? std::string("no line") : "line " + std::to_string(line);
}

}  // namespace quintrel
