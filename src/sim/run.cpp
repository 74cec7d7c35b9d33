#include "sim/run.h"

#include <span>

#include "data/regions.h"
#include "data/team.h"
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

// Rounds 1 to 4 of a region, in the order they are played, with the table
// each one fills.
struct TRegionRound {
  TAdvanceStep Advance;
  TTableId Target;
};

constexpr TRegionRound kRegionRounds[] = {{AdvanceToLast32, TTableId::Last32},
                                          {AdvanceToLast16, TTableId::Last16},
                                          {AdvanceToLast8, TTableId::Last8},
                                          {AdvanceToFinalFour, TTableId::FinalFour}};

constexpr int kSouth = 1;
constexpr int kEast = 2;
constexpr int kWest = 3;
constexpr int kMidWest = 4;

// The region's 15 games: each round's games in target-slot order, slot j of
// the target receiving the winner of source slots 2j - 1 and 2j.
void PlayRegion(int region, TRunObserver& observer) {
  for (const TRegionRound& round : kRegionRounds) {
    const TSlotRange slots = RegionSlots(round.Target, region);
    for (std::int32_t j = slots.First; j <= slots.Last; ++j) {
      std::int32_t SlotA = 2 * j - 1;
      std::int32_t SlotB = 2 * j;
      round.Advance(j, SlotA, SlotB, observer);
    }
  }
}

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

void PlaySouth(TRunObserver& observer) { PlayRegion(kSouth, observer); }
void PlayEast(TRunObserver& observer) { PlayRegion(kEast, observer); }
void PlayWest(TRunObserver& observer) { PlayRegion(kWest, observer); }
void PlayMidWest(TRunObserver& observer) { PlayRegion(kMidWest, observer); }

void PlayAllGames(TRunObserver& observer) {
  PlaySouth(observer);
  PlayEast(observer);
  PlayWest(observer);
  PlayMidWest(observer);

  std::int32_t SlotA = 1;
  std::int32_t SlotB = 2;
  AdvanceToFinalists(1, SlotA, SlotB, observer);
  SlotA = 3;
  SlotB = 4;
  AdvanceToFinalists(2, SlotA, SlotB, observer);
  SlotA = 1;
  SlotB = 2;
  AdvanceToChampion(SlotA, SlotB, observer);
}

}  // namespace quintrel
