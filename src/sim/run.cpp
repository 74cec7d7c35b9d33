#include "sim/run.h"

#include <span>

#include "data/regions.h"
#include "data/team.h"
#include "sim/bracket_shape.h"
#include "sim/game.h"

namespace quintrel {

namespace {

// What distinguishes the six advance steps: the tables they play from and
// into, whether a decided target is skipped, and whether the winner's copy
// gets one more win.
struct TRoundRule {
  TTableId Source;
  TTableId Target;
  bool SkipsDecided;
  bool RaisesWins;
};

constexpr TRoundRule kLast32Rule{TTableId::Teams, TTableId::Last32, true, true};
constexpr TRoundRule kLast16Rule{TTableId::Last32, TTableId::Last16, true, true};
constexpr TRoundRule kLast8Rule{TTableId::Last16, TTableId::Last8, true, true};
constexpr TRoundRule kFinalFourRule{TTableId::Last8, TTableId::FinalFour, false, true};
constexpr TRoundRule kFinalistsRule{TTableId::FinalFour, TTableId::Finalists, false, true};
constexpr TRoundRule kChampionRule{TTableId::Finalists, TTableId::Champion, false, false};

void Advance(const TRoundRule& rule, std::int32_t Slot, std::int32_t& SlotA, std::int32_t& SlotB,
             TRunObserver& Box) {
  const std::span<TTeam> source = TableRecords(rule.Source);
  TTeam& target = TableRecords(rule.Target)[Slot - 1];
  if (rule.SkipsDecided && target.Wins != 0) return;

  TeamA = source[SlotA - 1];
  TeamB = source[SlotB - 1];
  PlayGame(SlotA, SlotB);
  const std::int32_t winner = SlotA != 0 ? SlotA : SlotB;
  target = source[winner - 1];
  // The shown copy is taken before the raise, so CurrentTeam keeps the Wins
  // the winner had in its source slot.
  CurrentTeam = target;
  if (rule.RaisesWins) target.Wins = WrapAdd(target.Wins, 1);
  Box.SlotShown(rule.Target, Slot, NameOf(CurrentTeam));
}

using TAdvanceStep = void (*)(std::int32_t, std::int32_t&, std::int32_t&, TRunObserver&);

void AdvanceToChampionSlot(std::int32_t, std::int32_t& SlotA, std::int32_t& SlotB,
                           TRunObserver& Box) {
  AdvanceToChampion(SlotA, SlotB, Box);
}

// The step of each round, by the level it fills (index 1..6).
constexpr TAdvanceStep kRoundSteps[kLevels] = {nullptr,
                                               AdvanceToLast32,
                                               AdvanceToLast16,
                                               AdvanceToLast8,
                                               AdvanceToFinalFour,
                                               AdvanceToFinalists,
                                               AdvanceToChampionSlot};

// One game of the Run's order: target slot j (from 1) of the round's table
// receives the winner of source slots 2j - 1 and 2j.
void PlayRunGame(const TRunGame& game, TRunObserver& observer) {
  const std::int32_t j = game.Slot + 1;
  std::int32_t SlotA = 2 * j - 1;
  std::int32_t SlotB = 2 * j;
  kRoundSteps[game.Round](j, SlotA, SlotB, observer);
}

// The games a region plays, its rounds 1 to 4: a fixed stretch of the Run's
// order, which keeps the regions in the order 1 South .. 4 Mid West.
constexpr int kRegionGames = (kOrigins - LevelSlots(4)) / kRegionCount;

void PlayRegion(int region, TRunObserver& observer) {
  for (const TRunGame& game : RunGames().subspan((region - 1) * kRegionGames, kRegionGames))
    PlayRunGame(game, observer);
}

void PlaySouth(TRunObserver& observer) { PlayRegion(1, observer); }
void PlayEast(TRunObserver& observer) { PlayRegion(2, observer); }
void PlayWest(TRunObserver& observer) { PlayRegion(3, observer); }
void PlayMidWest(TRunObserver& observer) { PlayRegion(4, observer); }

}  // namespace

void AdvanceToLast32(std::int32_t Slot, std::int32_t& SlotA, std::int32_t& SlotB,
                     TRunObserver& Box) {
  Advance(kLast32Rule, Slot, SlotA, SlotB, Box);
}

void AdvanceToLast16(std::int32_t Slot, std::int32_t& SlotA, std::int32_t& SlotB,
                     TRunObserver& Box) {
  Advance(kLast16Rule, Slot, SlotA, SlotB, Box);
}

void AdvanceToLast8(std::int32_t Slot, std::int32_t& SlotA, std::int32_t& SlotB,
                    TRunObserver& Box) {
  Advance(kLast8Rule, Slot, SlotA, SlotB, Box);
}

void AdvanceToFinalFour(std::int32_t Slot, std::int32_t& SlotA, std::int32_t& SlotB,
                        TRunObserver& Box) {
  Advance(kFinalFourRule, Slot, SlotA, SlotB, Box);
}

void AdvanceToFinalists(std::int32_t Slot, std::int32_t& SlotA, std::int32_t& SlotB,
                        TRunObserver& Box) {
  Advance(kFinalistsRule, Slot, SlotA, SlotB, Box);
}

void AdvanceToChampion(std::int32_t& SlotA, std::int32_t& SlotB, TRunObserver& Box) {
  Advance(kChampionRule, 1, SlotA, SlotB, Box);
}

void PlayAllGames(TRunObserver& observer) {
  PlaySouth(observer);
  PlayEast(observer);
  PlayWest(observer);
  PlayMidWest(observer);
  // The two semifinals and the final close the Run's order.
  for (const TRunGame& game : RunGames().subspan(kRegionCount * kRegionGames))
    PlayRunGame(game, observer);
}

}  // namespace quintrel
