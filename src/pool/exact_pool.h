// A pool scored over every remaining outcome of the tournament, each weighted
// by its chance: no simulation and no standard error.
//
// The remaining outcomes are those of the undecided games of a conditioned
// field (results and locks decided, outs excluded). They are walked region by
// region: each region's own outcomes are listed once, with their chance, the
// region's winner and every entry's points in the region side by side, and the
// Final Four is played out over every combination of the four regions'
// outcomes. So an outcome costs a few vector additions and one vector maximum
// over the entries, and memory grows with one region's outcomes, not with
// the whole tournament's.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "odds/conditions.h"
#include "pool/entry.h"
#include "pool/pool_score.h"
#include "pool/scoring.h"
#include "sim/pair_chances.h"

namespace quintrel {

// The most undecided games an exact pool walks by default: every game after
// the first round.
inline constexpr int kDefaultExactLimit = 31;

// The most work an exact pool takes on: outcomes times the entries' blocks of
// 16 (an outcome costs about the same for 1 to 16 entries, twice that for 17
// to 32, ...). 2^31 outcomes with 100 entries (7 blocks) fit; with more
// entries than 128 after the first round, or several paid places (each place
// one more pass over the entries), the pool is simulated instead.
inline constexpr std::uint64_t kExactWorkBudget = (std::uint64_t{1} << 31) * 8;

// The highest score an exact pool counts: entries' scores are added as 32-bit
// numbers after division by the scoring's common divisor.
inline constexpr std::int64_t kMaxExactScore = std::int64_t{1} << 30;

// The largest number of different scores an entry may have for its exact
// median and 90th percentile (its distribution is worked out slot by slot).
inline constexpr std::int64_t kMaxExactScores = 1 << 16;

// Whether the pool can be scored exactly and what it would cost.
struct TExactPlan {
  int Games = 0;               // undecided games
  std::uint64_t Outcomes = 0;  // their outcomes, 2^Games (outs still counted)
  bool Exact = false;
  std::string Reason;  // when not Exact: why, in words ("34 undecided games, over the limit of 31")
};

// Decides whether ScorePoolExactly takes the pool: at most `limit` undecided
// games (0: never), no upset bonus, the work within kExactWorkBudget and every entry's
// possible scores within kMaxExactScore and kMaxExactScores. Cannot fail.
TExactPlan PlanExactPool(const TConditionedField& conditioned, const TScoring& scoring,
                         std::span<const TEntry> entries, std::size_t payouts, int limit);

// One undecided game whose two teams are known (the next games to be
// played), with the chance of each side and each entry's chance to win the
// pool if that side wins.
struct TPoolGame {
  int Level = 0;       // of the slot the game decides, 1..6
  int Slot = 0;        // 0-based
  int Origin[2]{};     // the two teams, by origin (sim/odds_field.h)
  double Chance[2]{};  // of each winning, given the results and conditions
  // WinIf[e][side]: entry e's chance to win the pool (shared wins counted as
  // in WinChance) if that side wins.
  std::vector<std::array<double, 2>> WinIf;
};

struct TExactPoolResult {
  TPoolResult Pool;              // standings as ScorePool gives them, WinStandardError 0
  std::vector<bool> Eliminated;  // per entry: no outcome puts it first, alone or shared
  std::vector<TPoolGame> Games;  // the next games, in slot order (Last32 first)
  std::uint64_t Outcomes = 0;    // walked: those in which every out holds
};

// Scores the pool over every outcome of the conditioned field's undecided
// games, game by game with `chances` (Win[a][b] for the origins meeting in
// the game; any game model gives such a table), counting the outcomes in
// which every out holds, their chances divided by the chance that the outs
// hold. Win %, payouts (ties share as in ScorePool), the exact median and
// 90th percentile, the next games and whether an entry can still finish
// first. The plan must be Exact. Raises an input error (TError,
// kErrInvalidNumericInput) when no outcome lets every out hold, and the
// payout errors of ScorePool. Progress is called on the calling thread with
// the outcomes walked so far (of the plan's Outcomes), about every 50 ms and
// once at the end; an exception it raises stops the walk and is raised
// again. A stop request returns with Cancelled set and no standings.
TExactPoolResult ScorePoolExactly(const TConditionedField& conditioned, const TPairChances& chances,
                                  const TSlotChances& slot_chances, const TScoring& scoring,
                                  std::span<const TEntry> entries, const TPoolRequest& request);

}  // namespace quintrel
