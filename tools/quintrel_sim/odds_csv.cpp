// The odds as comma-separated values: the core's writer, so that the tool and
// the window's odds window give the same bytes for the same field.
#include "odds/odds_csv.h"

#include "odds_formats.h"

namespace quintrel::sim_tool {

void WriteOddsCsv(std::ostream& out, const TOddsOutcome& outcome) {
  out << OddsCsv(outcome.Field, outcome.Odds);
}

}  // namespace quintrel::sim_tool
