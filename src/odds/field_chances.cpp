#include "odds/field_chances.h"

#include "data/error.h"
#include "data/numbers.h"
#include "odds/kernels/kernel.h"
#include "sim/game.h"
#include "sim/vocabulary.h"

namespace quintrel {

namespace {

constexpr std::uint32_t kEveryDrawSucceeds = 0xFFFFFFFFu;

// Record by record in the order the Run meets them, to raise the error the
// Run would: game by game in the Run's order, each game taking side A before
// side B, so that its records come in origin order.
void ComputeChancesInRunOrder(const TOddsField& field, TFieldChances& chances) {
  int level = 0;
  int origin = 0;
  try {
    const auto chance_of = [&](int round, int o) {
      level = round - 1;
      origin = o;
      if (!field.Plays(round, o)) return;
      const TTeam& record = field.Occupant[level][o];
      chances[level][o] = WinChance(record.Rank, record.Wins, record.Losses);
    };
    for (const TRunGame& game : RunGames()) {
      for (int o = FirstOrigin(game.Round, game.Slot); o < FirstOrigin(game.Round, game.Slot + 1);
           ++o)
        chance_of(game.Round, o);
    }
  } catch (const TError& error) {
    throw error.WithMessage(
        DescribeRecord(level, PathSlot(level, origin), field.Occupant[level][origin]) +
        " has no chance: " + error.Message());
  }
}

// Every (round, origin) once, all at a time: a chance is per record and round.
// Places where no record plays get a stand-in record with a chance and then
// 0; a record without a chance sends the field to the Run-order loop above.
void ComputeChances(const TOddsField& field, TFieldChances& chances) {
  constexpr int kAll = kRounds * kOrigins;
  std::int32_t rank[kAll], wins[kAll], losses[kAll];
  bool plays[kAll];
  for (int round = 1; round <= kRounds; ++round) {
    const int level = round - 1;
    for (int slot = 0; slot < LevelSlots(round); ++slot) {
      const bool played = !field.IsDecided(round, slot);  // Plays, a game at a time
      for (int origin = FirstOrigin(round, slot); origin < FirstOrigin(round, slot + 1); ++origin) {
        const int i = level * kOrigins + origin;
        const TTeam& record = field.Occupant[level][origin];
        plays[i] = played && field.Possible[level][origin];
        rank[i] = plays[i] ? record.Rank : 0;
        wins[i] = plays[i] ? record.Wins : 0;
        losses[i] = plays[i] ? record.Losses : 0;
      }
    }
  }
  double* all = chances[0].data();
  static_assert(sizeof(TFieldChances) == kAll * sizeof(double), "one flat array of chances");
  if (!WinChances(rank, wins, losses, kAll, all)) {
    ComputeChancesInRunOrder(field, chances);
    return;
  }
  for (int i = 0; i < kAll; ++i) all[i] = plays[i] ? all[i] : 0.0;
}

// The first origin under a source slot on whose record every draw succeeds,
// or -1.
int SaturatedOrigin(const TOddsField& field, const TFieldChances& chances, int round,
                    int source_slot) {
  const int level = round - 1;
  for (int origin = FirstOrigin(level, source_slot); origin < FirstOrigin(level, source_slot + 1);
       ++origin) {
    if (field.Plays(round, origin) && DrawThreshold(chances[level][origin]) == kEveryDrawSucceeds) {
      return origin;
    }
  }
  return -1;
}

}  // namespace

std::string DescribeRecord(int level, int slot, const TTeam& record) {
  const TTableSlot where = LevelSlot(level, slot);
  return FormatTableSlot(where) + " \"" + std::string(NameOf(record)) + "\" (rank " +
         FormatInt(record.Rank) + ", " + FormatInt(record.Wins) + " wins, " +
         FormatInt(record.Losses) + " losses)";
}

TFieldChances PlayingChances(const TOddsField& field) {
  TFieldChances chances{};
  ComputeChances(field, chances);
  // A game no trial can end needs a record on each side on which every draw
  // succeeds; real records come nowhere near, so the games are looked at only
  // when some record does.
  double highest = 0.0;
  for (const auto& round : chances) {
    for (const double p : round) highest = p > highest ? p : highest;
  }
  const bool any_saturated = DrawThreshold(highest) == kEveryDrawSucceeds;
  if (!any_saturated) return chances;
  for (const TRunGame& game : RunGames()) {
    if (field.IsDecided(game.Round, game.Slot)) continue;
    const int a = SaturatedOrigin(field, chances, game.Round, 2 * game.Slot);
    const int b = SaturatedOrigin(field, chances, game.Round, 2 * game.Slot + 1);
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
