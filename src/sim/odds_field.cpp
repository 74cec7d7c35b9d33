#include "sim/odds_field.h"

#include <array>

#include "data/regions.h"

namespace quintrel {

namespace {

// The first origin among a decided slot's feeders whose team bears the decided
// record's name, or -1.
int MatchingFeeder(int level, int slot, const TTeam& decided) {
  for (int origin = FirstOrigin(level, slot); origin < FirstOrigin(level, slot + 1); ++origin) {
    if (NameOf(Teams[origin + 1]) == NameOf(decided)) return origin;
  }
  return -1;
}

}  // namespace

TOddsField BuildOddsField() {
  TOddsField field;
  for (int origin = 0; origin < kOrigins; ++origin) {
    field.Entrants.push_back(
        {Teams[origin + 1], origin + 1, RegionOfSlot(kOrigins, origin + 1), {}});
  }

  // Who holds each decided slot, taken level by level so that a team matching
  // several decided slots ends up naming the highest.
  std::array<std::array<int, kOrigins>, kLevels> slot_entrant{};
  for (auto& level : field.DecidedOrigin) level.fill(-1);
  for (int level = 1; level <= kLastDecidableLevel; ++level) {
    const auto records = TableRecords(kLevelTable[level]);
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      const TTeam& record = records[slot];
      if (record.Wins == 0) continue;
      const int feeder = MatchingFeeder(level, slot, record);
      if (feeder >= 0) {
        field.DecidedOrigin[level][slot] = feeder;
        slot_entrant[level][slot] = feeder;
        field.Entrants[feeder].Decided = LevelSlot(level, slot);
      } else {
        // An entrant of its own; it takes the first feeder's origin as its
        // path, which no other record uses once the slot is decided.
        field.DecidedOrigin[level][slot] = FirstOrigin(level, slot);
        slot_entrant[level][slot] = static_cast<int>(field.Entrants.size());
        field.Entrants.push_back(
            {record, 0, RegionOfSlot(LevelSlots(level), slot + 1), LevelSlot(level, slot)});
      }
    }
  }

  for (int origin = 0; origin < kOrigins; ++origin) {
    field.Occupant[0][origin] = Teams[origin + 1];
    field.Possible[0][origin] = true;
    field.EntrantOf[0][origin] = origin;
  }
  for (int level = 1; level < kLevels; ++level) {
    const auto records = TableRecords(kLevelTable[level]);
    for (int origin = 0; origin < kOrigins; ++origin) {
      const int slot = PathSlot(level, origin);
      if (field.IsDecided(level, slot)) {
        field.Occupant[level][origin] = records[slot];
        field.Possible[level][origin] = origin == field.DecidedOrigin[level][slot];
        field.EntrantOf[level][origin] = slot_entrant[level][slot];
      } else {
        // The winner's copy: one more win in rounds 1 to 5, none in the final.
        TTeam winner = field.Occupant[level - 1][origin];
        if (level < kLevels - 1) winner.Wins = WrapAdd(winner.Wins, 1);
        field.Occupant[level][origin] = winner;
        field.Possible[level][origin] = field.Possible[level - 1][origin];
        field.EntrantOf[level][origin] = field.EntrantOf[level - 1][origin];
      }
    }
  }
  return field;
}

void DerivePossible(TOddsField& field) {
  for (int level = 1; level < kLevels; ++level) {
    for (int origin = 0; origin < kOrigins; ++origin) {
      const int slot = PathSlot(level, origin);
      field.Possible[level][origin] = field.IsDecided(level, slot)
                                          ? origin == field.DecidedOrigin[level][slot]
                                          : field.Possible[level - 1][origin];
    }
  }
}

}  // namespace quintrel
