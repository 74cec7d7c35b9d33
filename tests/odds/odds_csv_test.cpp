/*
 * Checks the CSV export of the odds. CsvFraction writes a chance as a plain decimal rounded to ten
 * significant digits, and that text holds enough digits to get a simulated count back. OddsCsv
 * writes a header, then one line per entrant in field order: the name, the region, the rank,
 * whether the entrant is in the bracket, one chance per odds table, and the model label it was
 * given. Names are CSV-quoted where needed, and bytes above 127 are written as UTF-8.
 */
#include "odds/odds_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "odds_fields.h"
#include "sim_test_support.h"
#include "test_support.h"

namespace quintrel {
namespace {

// Splits on newlines with getline, so a trailing newline adds no empty last element and the count
// is exactly the number of written lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Splits on every comma and ignores quoting, so it is used only on lines whose names hold no
// comma; the quoted-name test compares prefixes instead.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

TEST(CsvFraction, PlainDecimalWithTenSignificantDigits) {
  const struct {
    double P;
    std::string Text;
  } cases[] = {
      {0.0, "0"},
      {1.0, "1"},
      {0.5, "0.5"},
      {2.0 / 3.0, "0.6666666667"},
      {0.96071234567, "0.9607123457"},
      {1.234567891234e-7, "0.0000001234567891"},
      {0.99999999996, "1"},                                   // rounding carries into the units
      {1.0 + 1e-15, "1"},                                     // a column sum's rounding above 1
      {0.000999999999996, "0.001"},                           // carries into the next power of ten
      {5e-324, "0." + std::string(323, '0') + "4940656458"},  // the smallest double
  };
  for (const auto& c : cases) EXPECT_EQ(CsvFraction(c.P), c.Text) << c.P;
}

// A simulated count comes back from its fraction for N up to a billion.
TEST(CsvFraction, ASimulatedCountIsRecoverable) {
  for (const std::uint64_t n : {200000ull, 1000003ull, 999999937ull}) {
    for (const std::uint64_t count :
         {std::uint64_t{1}, std::uint64_t{7}, n / 3, n / 2 + 1, n - 1}) {
      // Rounding to ten significant digits moves p by at most a relative 5e-10, so p * n moves by
      // less than 0.5 for any count under a billion, and llround gives back the count exactly.
      const double p = static_cast<double>(count) / static_cast<double>(n);
      EXPECT_EQ(std::llround(std::stod(CsvFraction(p)) * static_cast<double>(n)),
                static_cast<long long>(count))
          << count << " of " << n;
    }
  }
}

TEST(OddsCsv, OneLinePerEntrantInFieldOrderWithTheChancesOfEachTable) {
  // The field's quarters in bracket order.
  const char* const kRegionOfQuarter[] = {"South", "East", "West", "Mid West"};
  testing::LoadSampleField();
  testing::AddDecidedSlots();
  const TOddsField field = BuildOddsField();
  const TOdds odds = ExactOdds(field);
  const std::vector<std::string> lines = Lines(OddsCsv(field, odds, "seed"));

  // One header line, then one line per entrant.
  ASSERT_EQ(lines.size(), field.Entrants.size() + 1);
  EXPECT_EQ(lines[0],
            "team_name,team_region,team_rank,rd1_win,rd2_win,rd3_win,rd4_win,rd5_win,rd6_win,"
            "rd7_win,model");
  // The first 23 characters are the name, the region, rank 1, the bracket flag 1, and a rd2_win of
  // exactly 1, because Last32 slot 1 is decided for this entrant.
  EXPECT_EQ(lines[1].substr(0, 23), "Harbor City,South,1,1,1");  // decided Last32 slot 1
  for (std::size_t e = 0; e < field.Entrants.size(); ++e) {
    SCOPED_TRACE(lines[e + 1]);
    const std::vector<std::string> f = Fields(lines[e + 1]);
    ASSERT_EQ(f.size(), 11u);
    EXPECT_EQ(f[10], "seed");
    const TOddsEntrant& entrant = field.Entrants[e];
    EXPECT_EQ(f[0], NameOf(entrant.Record));
    // Only the 64 bracket entrants map to a quarter by e / 16; the extra entrant at index 64 is
    // checked at the end.
    if (e < 64) {
      EXPECT_EQ(f[1], kRegionOfQuarter[e / 16]);
    }
    EXPECT_EQ(f[2], std::to_string(entrant.Record.Rank));
    // rd1_win is 1 for the 64 bracket entrants and 0 for any entrant beyond them.
    EXPECT_EQ(f[3], e < 64 ? "1" : "0");
    for (int t = 0; t < kOddsTables; ++t) {
      // The 5e-10 relative tolerance matches ten significant digits, and the 1e-300 floor makes a
      // zero chance come back as zero.
      EXPECT_NEAR(std::stod(f[4 + t]), odds.Reach[e][t],
                  5e-10 * std::max(odds.Reach[e][t], 1e-300));
    }
  }
  EXPECT_EQ(Fields(lines[65])[0], "Wildcard Tech");
  EXPECT_EQ(Fields(lines[65])[1], "East");
}

// Names are bytes: a comma or quote is quoted, a byte above 127 becomes its
// Latin-1 character in UTF-8.
TEST(OddsCsv, QuotesAndEncodesNames) {
  testing::ZeroAllTables();
  testing::FillField();
  Teams[1] = testing::MakeTeam("A,\"B\"\xE9", 1, 30, 3);
  Teams[2] = testing::MakeTeam("Caf\xE9", 16, 18, 15);
  const TOddsField field = BuildOddsField();
  const std::vector<std::string> lines = Lines(OddsCsv(field, ExactOdds(field), "record"));
  // The comma and the quotes force the name into quotes, each inner quote is doubled, and byte E9
  // becomes C3 A9; rank 1 against rank 16 starts at 0.990.
  EXPECT_TRUE(lines[1].starts_with("\"A,\"\"B\"\"\xC3\xA9\",South,1,1,0.990")) << lines[1];
  EXPECT_TRUE(lines[2].starts_with("Caf\xC3\xA9,South,16,1,0.00980")) << lines[2];
}

}  // namespace
}  // namespace quintrel
