// What-if odds on any bracket file under any conditions: WhatIfOdds either
// gives odds or a clear error (a condition that cannot hold, or the game
// model's own errors of the field); with odds, each table's chances add up
// to its number of slots, a locked team's chances are 1 on its path and an
// out team's are 0 from its table on. A short simulation of the conditioned
// field counts the locked team in every counted tournament and the out team
// in none from its table on.
//
// Input: one byte for the number of conditions (modulo 9), three bytes per
// condition (kind and spelling, entrant, table), then the bracket file. A
// condition whose first byte has bit 1 set is spelled out as the tool takes
// it, "#P=table" or "Name=TABLE", and parsed, so the parser's errors (a name
// that several entrants bear, say) are met as well.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/cp1252.h"
#include "data/error.h"
#include "data/numbers.h"
#include "data/tables.h"
#include "data/team.h"
#include "fuzz_check.h"
#include "memory_file_api.h"
#include "odds/condition_parse.h"
#include "odds/next_run_field.h"
#include "odds/odds_simulation.h"
#include "odds/whatif_odds.h"

using namespace quintrel;

namespace {

constexpr int kMostConditions = 8;
constexpr std::uint64_t kTournaments = 4;

TCondition ConditionOf(const TOddsField& field, const std::uint8_t* bytes) {
  const TConditionKind kind = (bytes[0] & 1) != 0 ? TConditionKind::Out : TConditionKind::Lock;
  const int entrant = bytes[1] % static_cast<int>(field.Entrants.size());
  const int level = 1 + bytes[2] % 6;
  if ((bytes[0] & 2) == 0) return {kind, entrant, level};
  const TOddsEntrant& e = field.Entrants[entrant];
  const std::string team = (bytes[0] & 4) != 0 && e.TeamSlot > 0 ? "#" + FormatInt(e.TeamSlot)
                                                                 : Utf8OfBytes(NameOf(e.Record));
  return ParseCondition(field, kind, team + "=" + std::string(TableName(kLevelTable[level])));
}

void CheckOdds(const TOddsField& field, const std::vector<TCondition>& conditions,
               const TWhatIfOdds& odds) {
  FUZZ_CHECK(odds.Odds.Reach.size() == field.Entrants.size());
  FUZZ_CHECK(odds.ConditionChance >= 0 && odds.ConditionChance <= 1 + 1e-9);
  for (int t = 0; t < 6; ++t) {
    double sum = 0;
    for (const auto& reach : odds.Odds.Reach) {
      FUZZ_CHECK(reach[t] >= 0 && reach[t] <= 1 + 1e-9);
      sum += reach[t];
    }
    FUZZ_CHECK(std::abs(sum - LevelSlots(t + 1)) <= 1e-9 * LevelSlots(t + 1));
  }
  for (const TCondition& c : conditions) {
    const auto& reach = odds.Odds.Reach[static_cast<std::size_t>(c.Entrant)];
    if (c.Kind == TConditionKind::Lock) {
      for (int level = EntrantStart(field, c.Entrant).Level + 1; level <= c.Level; ++level) {
        FUZZ_CHECK(reach[level - 1] == 1.0);
      }
    } else {
      for (int level = c.Level; level < 7; ++level) FUZZ_CHECK(reach[level - 1] == 0.0);
    }
  }
}

void CheckSimulation(const TOddsField& field, const std::vector<TCondition>& conditions,
                     const TWhatIfOdds& odds) {
  TSimulationRequest request;
  request.Tournaments = kTournaments;
  request.Threads = 1;
  TSimulatedOdds simulated;
  try {
    simulated = SimulateOdds(odds.Conditioned, request);
  } catch (const TError& error) {
    FUZZ_CHECK(error.Kind() == TErrorKind::Game);  // too extreme to simulate
    return;
  }
  FUZZ_CHECK(simulated.Counted <= kTournaments);
  for (const TCondition& c : conditions) {
    const auto& counts = simulated.Counts[static_cast<std::size_t>(c.Entrant)];
    if (c.Kind == TConditionKind::Lock) {
      for (int level = EntrantStart(field, c.Entrant).Level + 1; level <= c.Level; ++level) {
        FUZZ_CHECK(counts[level - 1] == simulated.Counted);
      }
    } else {
      for (int level = c.Level; level < 7; ++level) FUZZ_CHECK(counts[level - 1] == 0);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int count = data[0] % (kMostConditions + 1);
  const std::size_t header = 1 + 3 * static_cast<std::size_t>(count);
  if (size < header) return 0;

  fuzz::TMemoryFileApi files;
  const TScopedFileApi scoped(files);
  files.Files[kBracketFileName] =
      std::string(reinterpret_cast<const char*>(data) + header, size - header);
  const TOddsField field = ReadNextRunField().Field;

  std::vector<TCondition> conditions;
  try {
    for (int k = 0; k < count; ++k) conditions.push_back(ConditionOf(field, data + 1 + 3 * k));
  } catch (const TError& error) {
    FUZZ_CHECK(error.Kind() == TErrorKind::Condition && !error.Message().empty());
    return 0;
  }
  TWhatIfOdds odds;
  try {
    odds = WhatIfOdds(field, conditions);
  } catch (const TError& error) {
    FUZZ_CHECK(error.Kind() == TErrorKind::Condition || error.Kind() == TErrorKind::FloatingPoint ||
               error.Kind() == TErrorKind::Game);
    FUZZ_CHECK(!error.Message().empty());
    return 0;
  }
  CheckOdds(field, conditions, odds);
  CheckSimulation(field, conditions, odds);
  return 0;
}
