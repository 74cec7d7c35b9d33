// The odds as CSV: the per-round layout that forecast tools commonly exchange,
// written by `quintrel-sim odds --format csv` and by the window's odds window,
// so that both give the same bytes for the same field.
#pragma once

#include <string>
#include <string_view>

#include "odds/exact_odds.h"
#include "sim/odds_field.h"

namespace quintrel {

// The header line's columns, without the line end.
inline constexpr char kOddsCsvHeader[] =
    "team_name,team_region,team_rank,rd1_win,rd2_win,rd3_win,rd4_win,rd5_win,rd6_win,rd7_win,model";

// The CSV of the odds of a field (exact, or the fractions of a simulation):
// the header, then one line per entrant in the field's order (the 64 teams in
// slot order, then the decided records of their own), each line ended by LF.
// team_name is the name's bytes read as Windows-1252 (data/cp1252.h) and written as UTF-8 (as the
// tool's other formats write names), quoted when it holds a comma, a quote, CR
// or LF; team_region the region's name; team_rank the record's rank. rd1_win
// is 1 for one of the 64 teams and 0 for a decided record of its own; rd2_win
// to rd7_win are the chances of reaching Last32 to Champion; model the game
// model's name ("record", "seed", "rating") the chances stand on. `odds`
// must have one line per entrant. Cannot fail.
std::string OddsCsv(const TOddsField& field, const TOdds& odds, std::string_view model);

// A field as RFC 4180 wants it: quoted, with quotes doubled, only when it
// holds a character that would end or split it.
std::string CsvField(const std::string& text);

// A probability as the CSV writes it: plain decimal with at most 10
// significant digits, no exponent, no trailing zeros ("1", "0", "0.5",
// "0.0000001234567891").
std::string CsvFraction(double p);

}  // namespace quintrel
