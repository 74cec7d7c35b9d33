/*
 * Computes the per-trial chance of every record that could play each undecided game of an odds
 * field, walking the games in Run order. A game where both sides hold a record on which every draw
 * succeeds is raised as undecidable. A record whose chance fails is named with its table slot and
 * record through DescribeRecord.
 */
#include "sim/field_chances.h"

#include "data/error.h"
#include "data/numbers.h"
#include "sim/game.h"
#include "sim/sim_kernel.h"

namespace quintrel {

namespace {

constexpr std::uint32_t kEveryDrawSucceeds = 0xFFFFFFFFu;

// The chances of one side of a game (the origins under one source slot);
// returns the first origin on which every draw succeeds, or -1.
int SideChances(const TOddsField& field, int round, int source_slot, TFieldChances& chances) {
  const int level = round - 1;
  int saturated = -1;
  // These are the origins under one source slot: round 2, source slot 3 gives level 1 and origins
  // 6 and 7.
  for (int origin = source_slot << level; origin < (source_slot + 1) << level; ++origin) {
    if (!field.Plays(round, origin)) continue;
    const TTeam& record = field.Occupant[level][origin];
    try {
      chances[level][origin] = WinChance(record.Rank, record.Wins, record.Losses);
    } catch (const TError& error) {
      throw error.WithMessage(DescribeRecord(level, source_slot, record) +
                              " has no chance: " + error.Message());
    }
    // A threshold of all ones means the chance is at least the largest draw, which is the same
    // test GameCanNeverEnd makes.
    if (saturated < 0 && DrawThreshold(chances[level][origin]) == kEveryDrawSucceeds) {
      saturated = origin;
    }
  }
  return saturated;
}

}  // namespace

std::string DescribeRecord(int level, int slot, const TTeam& record) {
  const TTableSlot where = LevelSlot(level, slot);
  return std::string(TableName(where.Table)) + " slot " + FormatInt(where.Slot) + " \"" +
         std::string(NameOf(record)) + "\" (rank " + FormatInt(record.Rank) + ", " +
         FormatInt(record.Wins) + " wins, " + FormatInt(record.Losses) + " losses)";
}

TFieldChances PlayingChances(const TOddsField& field) {
  TFieldChances chances{};
  for (const TRunGame& game : RunGames()) {
    // A decided target plays no game, so its feeders' chances stay 0.
    if (field.IsDecided(game.Round, game.Slot)) continue;
    const int a = SideChances(field, game.Round, 2 * game.Slot, chances);
    const int b = SideChances(field, game.Round, 2 * game.Slot + 1, chances);
    // Only the first saturated origin of each side is named.
    if (a >= 0 && b >= 0) {
      const int level = game.Round - 1;
      throw TError::Undecidable(
          DescribeRecord(level, PathSlot(level, a), field.Occupant[level][a]) + " against " +
          DescribeRecord(level, PathSlot(level, b), field.Occupant[level][b]) +
          ", on both of which every draw succeeds");
    }
  }
  return chances;
}

}  // namespace quintrel
