// The results reader on any text, against a field with decided slots of
// every kind: it either raises an input error naming the file and a line
// that exists, or gives results that can all hold together (the what-if
// conditions take them without a word) and that hold each team in its slot.
//
// Input: the results file's bytes.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "data/error.h"
#include "data/tables.h"
#include "data/team.h"
#include "fuzz_check.h"
#include "odds/conditions.h"
#include "sim/odds_field.h"
#include "physical_lines.h"
#include "pool/results_file.h"

using namespace quintrel;

namespace {

TTeam Team(std::string_view name, int rank, int wins) {
  TTeam team;
  std::memset(&team, 0, sizeof team);
  SetName(team, name);
  team.Rank = rank;
  team.Wins = wins;
  team.Losses = 5;
  return team;
}

// Teams "T1" .. "T64" ("Twin" twice, for a name two teams bear), with Last32
// slot 1 decided for its first feeder, Last32 slot 10 for a name of its
// own, and Last16 slot 3 for team 11.
TOddsField Field() {
  ClearTeam();
  ClearRounds();
  for (int k = 1; k <= kTeamCount; ++k) {
    Teams[k] = Team(k == 40 || k == 41 ? "Twin" : "T" + std::to_string(k), 1 + (k - 1) % 16, 20);
  }
  Last32[1] = Team("T1", 1, 21);
  Last32[10] = Team("Wildcard", 9, 24);
  Last16[3] = Team("T11", 11, 22);
  return BuildOddsField();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TOddsField field = Field();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<TCondition> results;
  try {
    results = ParseResults(text, "games.csv", field);
  } catch (const TError& error) {
    FUZZ_CHECK(error.Code() == kErrInvalidNumericInput);
    const std::string& message = error.Message();
    FUZZ_CHECK(message.rfind("games.csv:", 0) == 0);
    const std::int64_t line = std::stoll(message.substr(10));
    FUZZ_CHECK(line >= 1 && line <= fuzz::PhysicalLines(text));
    return 0;
  }
  const TConditionedField played = ApplyConditions(field, results);
  FUZZ_CHECK(!played.HasOuts());
  FUZZ_CHECK(ResultGames(field, results) <= 63);
  for (const TCondition& result : results) {
    FUZZ_CHECK(result.Kind == TConditionKind::Lock);
    const int origin = EntrantStart(field, result.Entrant).Origin;
    const int slot = PathSlot(result.Level, origin);
    FUZZ_CHECK(played.Field.DecidedOrigin[result.Level][slot] == origin);
    FUZZ_CHECK(played.Field.EntrantOf[result.Level][origin] == result.Entrant);
  }
  return 0;
}
