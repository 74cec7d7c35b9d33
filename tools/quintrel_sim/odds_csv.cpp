// The odds as comma-separated values in the per-round layout forecast tools
// exchange: rd1_win is 1 for a team of the field (0 for a decided record of
// its own), rd2_win .. rd7_win the chances of Last32 .. Champion.
#include <cstdio>
#include <string>

#include "data/regions.h"
#include "latin1.h"
#include "odds_formats.h"

namespace quintrel::sim_tool {

namespace {

// A field quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// Ten significant digits: a simulated count is the fraction times N.
std::string Fraction(double p) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", p);
  return text;
}

}  // namespace

void WriteOddsCsv(std::ostream& out, const TOddsOutcome& outcome) {
  out << "team_name,team_region,team_rank,rd1_win,rd2_win,rd3_win,rd4_win,rd5_win,rd6_win,"
         "rd7_win\n";
  for (std::size_t e = 0; e < outcome.Field.Entrants.size(); ++e) {
    const TOddsEntrant& entrant = outcome.Field.Entrants[e];
    out << CsvField(Latin1ToUtf8(NameOf(entrant.Record))) << ","
        << CsvField(std::string(RegionName(entrant.Region))) << "," << entrant.Record.Rank << ","
        << (entrant.TeamSlot > 0 ? "1" : "0");
    for (const double p : outcome.Odds.Reach[e]) out << "," << Fraction(p);
    out << "\n";
  }
}

}  // namespace quintrel::sim_tool
