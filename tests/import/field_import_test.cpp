// The field built from a spreadsheet's CSV: the columns found by their
// headers in any order and case, every line end, quote and character set a
// spreadsheet writes, each error and warning on the line it names, the
// regions in the order asked, and the example field, which imports to the
// sample bracket and passes the bracket check.
#include "import/field_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "check/bracket_check.h"
#include "data/regions.h"
#include "test_support.h"

namespace quintrel {
namespace {

// Which TRow field a CSV column carries; a kOther column gets the text "other" in every row, which
// the importer must ignore.
enum TWhich { kName, kRegion, kSeed, kWins, kLosses, kOther };

// One header cell as written, with its spaces and case, paired with the field its column draws
// from each row.
struct TColumn {
  std::string Header;
  TWhich Which;
};

// One team's fields as raw CSV text, written unchanged with any quotes or padding, so that cases
// can plant bad values directly.
struct TRow {
  std::string Name, Region, Seed, Wins, Losses;
};

// The error cases edit a copy of this header; pop_back drops the losses column because it is last.
const std::vector<TColumn> kPlainHeader = {
    {"name", kName}, {"region", kRegion}, {"seed", kSeed}, {"wins", kWins}, {"losses", kLosses}};

// 64 rows, region by region in the window's order, seeds 1 to 16 within
// each: row r * 16 + s - 1 is on CSV line r * 16 + s + 1.
std::vector<TRow> PlainRows() {
  std::vector<TRow> rows;
  for (int region = 1; region <= 4; ++region) {
    for (int seed = 1; seed <= 16; ++seed) {
      // Region 1 seed 5, for example, gives the name RegionName(1) plus " 5", wins 19 and losses
      // 5; wins run 15 to 30 and losses 0 to 8, so no plain row draws a warning.
      rows.push_back({std::string(RegionName(region)) + " " + std::to_string(seed),
                      std::string(RegionName(region)), std::to_string(seed),
                      std::to_string(14 + seed), std::to_string(seed % 9)});
    }
  }
  return rows;
}

std::size_t RowOf(int region, int seed) {
  return static_cast<std::size_t>((region - 1) * 16 + seed - 1);
}

// Csv adds no quoting or escaping, so a comma or quote placed in a TRow field reaches the importer
// as raw CSV; line_end follows the header and every row, including the last.
std::string Csv(const std::vector<TColumn>& header, const std::vector<TRow>& rows,
                const std::string& line_end = "\r\n") {
  std::string text;
  for (std::size_t c = 0; c < header.size(); ++c) text += (c ? "," : "") + header[c].Header;
  text += line_end;
  for (const TRow& row : rows) {
    for (std::size_t c = 0; c < header.size(); ++c) {
      // The pointer stays null for kOther, which selects the fixed text below.
      const std::string* field = nullptr;
      switch (header[c].Which) {
        case kName: field = &row.Name; break;
        case kRegion: field = &row.Region; break;
        case kSeed: field = &row.Seed; break;
        case kWins: field = &row.Wins; break;
        case kLosses: field = &row.Losses; break;
        case kOther: break;
      }
      text += (c ? "," : "") + (field ? *field : std::string("other"));
    }
    text += line_end;
  }
  return text;
}

// Starts from a value-initialized TTeam and sets only the name, rank and record; SameField
// compares bytes, so an imported team must match in every other field as well.
TTeam Team(std::string_view name, int rank, int wins, int losses) {
  TTeam team{};
  SetName(team, name);
  team.Rank = rank;
  team.Wins = wins;
  team.Losses = losses;
  return team;
}

// The field PlainRows stands for, in bracket order.
std::array<TTeam, kTeamCount> PlainField() {
  std::array<TTeam, kTeamCount> teams{};
  for (int region = 1; region <= 4; ++region) {
    for (int place = 0; place < 16; ++place) {
      // Within a region, teams take pairing order rather than seed order: place 0 holds seed 1,
      // and the warning test relies on place 4 holding seed 5 and place 8 seed 6.
      const int seed = kRound1SeedOrder[static_cast<std::size_t>(place)];
      teams[static_cast<std::size_t>((region - 1) * 16 + place)] = Team(
          std::string(RegionName(region)) + " " + std::to_string(seed), seed, 14 + seed, seed % 9);
    }
  }
  return teams;
}

// A byte comparison of all kTeamCount teams at once, so the names, padding and order must all
// agree.
bool SameField(const std::array<TTeam, kTeamCount>& a, const std::array<TTeam, kTeamCount>& b) {
  return std::memcmp(a.data(), b.data(), sizeof(TTeam) * kTeamCount) == 0;
}

// Yields one "line severity: message" line per finding in the importer's order, so an empty string
// means no findings and a case's expected text also fixes their order.
std::string FindingsText(const TFieldImport& result) {
  std::string text;
  for (const TImportFinding& f : result.Findings) {
    text += std::to_string(f.Line) + (f.Severity == TSeverity::Error ? " error: " : " warning: ") +
            f.Message + "\n";
  }
  return text;
}

TEST(FieldImportTest, FieldsFromEveryFormASpreadsheetWrites) {
  // The first team of South, where a case puts a name of its own.
  const std::size_t south_1 = RowOf(1, 1);
  // Each case builds its CSV lazily; south_1_name holds the bytes the bracket should store for
  // that one team, and the other 63 teams are expected unchanged.
  const struct {
    const char* what;
    std::function<std::string()> csv;
    std::string south_1_name;  // as stored; "" for the plain one
  } cases[] = {
      {"the plain field", [] { return Csv(kPlainHeader, PlainRows()); }, ""},
      {"columns in any order and case, an extra column",
       [] {
         // Six columns in a scrambled order: short names "L" and "w", a padded upper-case name
         // header, and an extra column whose "other" value must be dropped.
         return Csv({{"L", kLosses},
                     {"Seed", kSeed},
                     {"Conference", kOther},
                     {" TEAM_NAME ", kName},
                     {"Region", kRegion},
                     {"w", kWins}},
                    PlainRows());
       },
       ""},
      {"the other header names",
       [] {
         // The same five fields found under their alternative header names.
         return Csv({{"team", kName},
                     {"team_region", kRegion},
                     {"team_rank", kSeed},
                     {"wins", kWins},
                     {"losses", kLosses}},
                    PlainRows());
       },
       ""},
      {"LF, rows in any order, quoted names, a spreadsheet's empty rows",
       [] {
         std::vector<TRow> rows = PlainRows();
         // Reversing the rows puts South 1 last; the expected field is still in bracket order, so
         // the importer places teams by region and seed, not by row position.
         std::reverse(rows.begin(), rows.end());
         for (TRow& row : rows) row.Name = "\"" + row.Name + "\"";
         // The row of empty fields at index 10, whose region is a single space, and the trailing
         // ",,,," row must both be skipped as blank without any finding.
         rows.insert(rows.begin() + 10, TRow{"", " ", "", "", ""});
         return Csv(kPlainHeader, rows, "\n") + ",,,,\n";
       },
       ""},
      {"regions matched ignoring case and spaces, fields with spaces around",
       [] {
         std::vector<TRow> rows = PlainRows();
         for (TRow& row : rows) {
           // Only "Mid West" and "South" are rewritten; every seed gains spaces on both sides,
           // which must be trimmed before the number is read.
           if (row.Region == "Mid West") row.Region = "midwest";
           if (row.Region == "South") row.Region = " SOUTH ";
           row.Seed = " " + row.Seed + " ";
         }
         return Csv(kPlainHeader, rows);
       },
       ""},
      {"UTF-8 with a byte-order mark",
       [south_1] {
         std::vector<TRow> rows = PlainRows();
         // The name is given as UTF-8 bytes behind a byte-order mark; the expected stored bytes
         // are the Windows-1252 form of the same text, so the importer must convert.
         rows[south_1].Name =
             "Monta\xC3\xB1"
             "a \xE2\x80\x9CState\xE2\x80\x9D";
         return "\xEF\xBB\xBF" + Csv(kPlainHeader, rows);
       },
       "Monta\xF1"
       "a \x93State\x94"},
      {"UTF-8 without the mark",
       [south_1] {
         std::vector<TRow> rows = PlainRows();
         rows[south_1].Name =
             "Monta\xC3\xB1"
             "a State";
         return Csv(kPlainHeader, rows);
       },
       "Monta\xF1"
       "a State"},
      {"Windows-1252",
       [south_1] {
         std::vector<TRow> rows = PlainRows();
         // These bytes are not well-formed UTF-8, so the text must be read as Windows-1252 and
         // stored as is.
         rows[south_1].Name =
             "Monta\xF1"
             "a \x93State\x94";
         return Csv(kPlainHeader, rows);
       },
       "Monta\xF1"
       "a \x93State\x94"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TFieldImport result = ImportField(c.csv(), DefaultRegionOrder());
    EXPECT_EQ(FindingsText(result), "");
    std::array<TTeam, kTeamCount> expected = PlainField();
    // Place 0 is South seed 1, whose plain record is 15 wins and 1 loss.
    if (!c.south_1_name.empty()) expected[0] = Team(c.south_1_name, 1, 15, 1);
    EXPECT_TRUE(SameField(result.Teams, expected));
  }
}

TEST(FieldImportTest, EachErrorNamesItsLine) {
  using TEdit = std::function<void(std::vector<TColumn>&, std::vector<TRow>&)>;
  // South seed 5 is on line 6, seed 6 on line 7; East seed 1 on line 18.
  // Findings come by line, the file's (line 0) and the header's first.
  const struct {
    const char* what;
    TEdit edit;
    std::string expected;  // every finding, "line severity: message"
  } cases[] = {
      {"a missing column", [](auto& header, auto&) { header.pop_back(); },
       "1 error: no column for the losses: the header needs one of \"losses\", \"l\"\n"},
      {"a column twice",
       [](auto& header, auto&) {
         // "Team" is also accepted as a name header, so a sixth column collides with column 1;
         // columns are counted from 1.
         header.push_back({"Team", kName});
       },
       "1 error: two columns for the team name: \"name\" (column 1) and \"Team\" (column 6)\n"},
      {"a region not among the four (its region's count is not judged then)",
       [](auto&, auto& rows) { rows[RowOf(2, 1)].Region = "North"; },
       "18 error: the region \"North\" is not one of the four: \"South\", \"East\", \"West\", "
       "\"Mid West\"\n"},
      {"a seed outside 1-16", [](auto&, auto& rows) { rows[RowOf(1, 5)].Seed = "17"; },
       "6 error: the seed field \"17\" is not a whole number from 1 to 16\n"},
      {"a seed twice in a region", [](auto&, auto& rows) { rows[RowOf(1, 5)].Seed = "6"; },
       "7 error: seed 6 is given twice in South: on line 6 and here\n"},
      {"15 teams in a region", [](auto&, auto& rows) { rows.erase(rows.begin() + 4); },
       "2 error: South has 15 teams, not 16; no team of seed 5\n"},
      {"17 teams in a region",
       [](auto&, auto& rows) {
         rows.push_back({"Extra", "South", "16", "1", "1"});
       },
       "2 error: South has 17 teams, not 16\n"
       "66 error: seed 16 is given twice in South: on line 17 and here\n"},
      {"wins not a whole number", [](auto&, auto& rows) { rows[RowOf(1, 5)].Wins = "12.5"; },
       "6 error: the wins field \"12.5\" is not a whole number from 0 up\n"},
      {"negative losses", [](auto&, auto& rows) { rows[RowOf(1, 5)].Losses = "-1"; },
       "6 error: the losses field \"-1\" is not a whole number from 0 up\n"},
      {"wins too large for the file",
       [](auto&, auto& rows) { rows[RowOf(1, 5)].Wins = "99999999999"; },
       "6 error: the wins field \"99999999999\" is not a whole number from 0 up that the bracket "
       "file holds (at most 2147483647)\n"},
      {"no wins, no name",
       [](auto&, auto& rows) { rows[RowOf(1, 5)].Wins = rows[RowOf(1, 5)].Name = ""; },
       "6 error: no team name\n6 error: no wins\n"},
      {"a name Windows-1252 cannot hold",
       [](auto&, auto& rows) {
         // The message names only the first character Windows-1252 cannot hold, together with its
         // code point.
         rows[RowOf(1, 5)].Name =
             "\xC5\x81\xC3\xB3"
             "d\xC5\xBA Tech";
       },
       "6 error: Windows-1252, the bracket file's character set, cannot hold \"\xC5\x81\" (U+0141) "
       "in the name \"\xC5\x81\xC3\xB3"
       "d\xC5\xBA Tech\"\n"},
      {"a comma in a quoted name", [](auto&, auto& rows) { rows[RowOf(1, 5)].Name = "\"A, B\""; },
       "6 error: the name \"A, B\" holds a comma, which would end it in the bracket file\n"},
      {"a name beginning with a semicolon",
       [](auto&, auto& rows) { rows[RowOf(1, 5)].Name = ";A"; },
       "6 error: the name \";A\" begins with \";\", which makes the bracket file skip the line\n"},
      {"a control character", [](auto&, auto& rows) { rows[RowOf(1, 5)].Name = "A\tB"; },
       "6 error: the name \"A\tB\" holds a control character (U+0009)\n"},
      {"a quote never closed", [](auto&, auto& rows) { rows[RowOf(1, 10)].Name = "\"Open"; },
       "11 error: a quote opened here is never closed\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<TColumn> header = kPlainHeader;
    std::vector<TRow> rows = PlainRows();
    c.edit(header, rows);
    const TFieldImport result = ImportField(Csv(header, rows), DefaultRegionOrder());
    EXPECT_EQ(FindingsText(result), c.expected);
    // Every expected finding in these cases is an error, so the error count must equal the number
    // of expected lines.
    EXPECT_EQ(result.Errors,
              static_cast<int>(std::count(c.expected.begin(), c.expected.end(), '\n')));
  }
}

TEST(FieldImportTest, ErrorsOfTheWholeText) {
  const struct {
    const char* what;
    std::string csv;
    std::string expected;
  } cases[] = {
      {"an empty file", "", "0 error: the file holds no header line\n"},
      {"only empty lines", "\r\n\n", "0 error: the file holds no header line\n"},
      {"a byte-order mark, then bytes that are not UTF-8",
       "\xEF\xBB\xBF" + Csv(kPlainHeader, {{"Monta\xF1"
                                            "a",
                                            "South", "1", "1", "1"}}),
       "1 error: East has 0 teams, not 16\n1 error: West has 0 teams, not 16\n"
       "1 error: Mid West has 0 teams, not 16\n"
       "2 error: the name \"Monta\xEF\xBF\xBD"
       "a\" is not well-formed UTF-8\n"
       "2 error: South has 1 team, not 16; no team of seed 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, "
       "14, 15, 16\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FindingsText(ImportField(c.csv, DefaultRegionOrder())), c.expected);
  }
}

TEST(FieldImportTest, WarningsLeaveTheFieldWhole) {
  std::vector<TRow> rows = PlainRows();
  // Twenty characters, two over the 18 allowed, so the stored name keeps the first 18.
  rows[RowOf(1, 5)].Name = "Abcdefghijklmnopqrst";
  rows[RowOf(1, 6)].Wins = "0";
  rows[RowOf(1, 6)].Losses = "45";
  const TFieldImport result = ImportField(Csv(kPlainHeader, rows), DefaultRegionOrder());
  EXPECT_EQ(FindingsText(result),
            "6 warning: the name has more than 18 characters; cut to \"Abcdefghijklmnopqr\"\n"
            "7 warning: outside what the window's entry accepts: wins 0 (1 to 39), losses 45 (0 to "
            "39)\n");
  // Warnings do not count as errors, and both affected teams stay in the field.
  EXPECT_EQ(result.Errors, 0);
  EXPECT_EQ(result.Warnings, 2);
  std::array<TTeam, kTeamCount> expected = PlainField();
  // South seed 5 keeps its plain record, 19 wins and 5 losses.
  expected[4] = Team("Abcdefghijklmnopqr", 5, 19, 5);  // seed 5 is the fifth in the pairing
  expected[8] = Team("South 6", 6, 0, 45);
  EXPECT_TRUE(SameField(result.Teams, expected));
}

TEST(FieldImportTest, RegionsGoToTheBracketInTheOrderGiven) {
  std::vector<std::string> order;
  // Names keep their case and inner text but lose outer spaces; they are matched to the window's
  // regions ignoring case and spaces.
  ASSERT_EQ(ParseRegionOrder(" West ,midwest,South,EAST", order), "");
  EXPECT_EQ(order, (std::vector<std::string>{"West", "midwest", "South", "EAST"}));
  const TFieldImport result = ImportField(Csv(kPlainHeader, PlainRows()), order);
  ASSERT_EQ(result.Errors, 0);
  const std::array<TTeam, kTeamCount> plain = PlainField();
  // The window order is South, East, West, Mid West, so " West " puts window region 3 first,
  // "midwest" puts region 4 second, and so on.
  const int from[4] = {3, 4, 1, 2};  // the window's region of each place
  for (int place = 0; place < 4; ++place) {
    for (int k = 0; k < 16; ++k) {
      EXPECT_EQ(
          std::memcmp(&result.Teams[static_cast<std::size_t>(place * 16 + k)],
                      &plain[static_cast<std::size_t>((from[place] - 1) * 16 + k)], sizeof(TTeam)),
          0)
          << place << " " << k;
    }
  }

  const struct {
    const char* text;
    const char* error;
  } bad[] = {
      {"South,East,West", "four region names are needed, separated by commas; 3 were given"},
      {"South,East,West,Mid West,North",
       "four region names are needed, separated by commas; 5 were given"},
      {"South,East, ,West", "region 3 has no name"},
      {"South,East,Mid West,midwest", "\"Mid West\" and \"midwest\" are the same region"},
  };
  // A bad order returns its message and leaves the output vector as it was, checked here through a
  // sentinel value.
  for (const auto& b : bad) {
    std::vector<std::string> kept = {"kept"};
    EXPECT_EQ(ParseRegionOrder(b.text, kept), b.error);
    EXPECT_EQ(kept, std::vector<std::string>{"kept"});
  }
}

class ExampleFieldTest : public testing::TempFolderTest {};

// The example CSV holds the sample field: its import is the sample bracket
// byte for byte, and the bracket check finds no error in it.
TEST_F(ExampleFieldTest, ImportsToTheSampleBracketWhichPassesTheCheck) {
  // The sample field CSV must import with no findings at all, warnings included.
  const TFieldImport result =
      ImportField(testing::ReadFile(QUINTREL_SAMPLE_FIELD_CSV), DefaultRegionOrder());
  EXPECT_EQ(FindingsText(result), "");
  const std::string lines = TeamLines(result.Teams);
  // The teams written as bracket-file lines must match the sample bracket byte for byte.
  EXPECT_EQ(lines, testing::ReadFile(QUINTREL_SAMPLE_BRACKET));
  testing::WriteFile("brackets.txt", lines);
  const TBracketCheck check = CheckBracketFile("brackets.txt");
  EXPECT_TRUE(check.Opened);
  EXPECT_EQ(check.Errors, 0);
  // All 64 teams must come back from the check as accepted lines.
  EXPECT_EQ(check.AcceptedLines, 64);
}

}  // namespace
}  // namespace quintrel
