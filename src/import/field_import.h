// A field of 64 teams from a spreadsheet: the CSV's records, a header naming
// the columns, turned into the bracket file's team lines in bracket order.
// The window and the command-line tool share it; it touches no table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/severity.h"
#include "data/tables.h"
#include "data/team.h"
#include "storage/csv_file.h"

namespace quintrel {

// Within a region, the seeds in Teams slot order: slots 2k-1 and 2k meet in
// round 1 (1 against 16, 8 against 9, ...).
inline constexpr std::array<int, 16> kRound1SeedOrder = {1, 16, 8, 9,  5, 12, 4, 13,
                                                         6, 11, 3, 14, 7, 10, 2, 15};

// What the import has to say about one CSV line (0: the file as a whole).
struct TImportFinding {
  std::int64_t Line = 0;
  TSeverity Severity = TSeverity::Error;  // Warning or Error
  std::string Message;                    // UTF-8
};

struct TFieldImport {
  // Teams slots 1..64 in bracket order; complete only when Errors is 0.
  std::array<TTeam, kTeamCount> Teams{};
  std::vector<TImportFinding> Findings;  // by line, the file's own (line 0) first
  int Errors = 0;
  int Warnings = 0;
};

// The regions of the field in bracket order as the window shows them:
// South, East, West, Mid West.
std::vector<std::string> DefaultRegionOrder();

// Reads "South,East,West,Mid West": four different region names, in the
// order their teams take in the bracket. Spaces around a name are dropped;
// two names are the same when they match ignoring case and spaces. Returns
// "" and sets order, or says what is wrong and leaves order as it was.
std::string ParseRegionOrder(std::string_view text, std::vector<std::string>& order);

// Builds the field from a CSV's records (csv_file.h). The first record is the
// header, naming the columns in any order and case: the team's name
// ("name", "team", "team_name"), its region ("region", "team_region"), its
// seed ("seed", "rank", "team_rank"), wins ("wins", "w") and losses
// ("losses", "l"); other columns are ignored. The text is UTF-8 (a
// byte-order mark is dropped) when it is well-formed UTF-8 or begins with the
// mark, otherwise Windows-1252; names are stored as Windows-1252 bytes.
// Regions match regions[0..3] ignoring case and spaces and go to the
// bracket in that order; within one the seeds go in kRound1SeedOrder.
// Errors (the field is then incomplete): text that is not CSV (then the
// only finding, as what follows it is unknown), a column
// missing or given twice, a name that is empty, holds a comma, a control
// character, begins with ";" or is a character Windows-1252 cannot hold, a
// region not among the four, a seed that is not 1 to 16 or is given twice
// in a region, a region without exactly 16 teams, wins or losses that are
// not a whole number from 0 to 2147483647. Warnings: a name of more than 18
// characters (cut to 18), numbers outside what the window's entry accepts.
TFieldImport ImportField(const TCsvRecords& csv, const std::vector<std::string>& regions);

// ImportField of the records SplitCsv makes of the text.
TFieldImport ImportField(std::string_view csv, const std::vector<std::string>& regions);

// The bracket file's 64 team lines for Teams slots 1..64:
// "Name,Rank,Wins,Losses," each ended by CR LF, names as stored.
std::string TeamLines(const std::array<TTeam, kTeamCount>& teams);

}  // namespace quintrel
