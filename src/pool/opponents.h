// The other entries of a pool, when only their kind is known: brackets drawn
// from the model (each one a tournament of its own), or from the public's
// pick rates as bracket sites publish them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "odds/sim_engine.h"
#include "pool/entry.h"
#include "sim/odds_field.h"

namespace quintrel {

// The start state of the opponents' own stream for a pool simulated from S:
// opponent j is tournament j from TournamentStartState(OpponentState(S), j).
constexpr std::uint32_t OpponentState(std::uint32_t S) { return S ^ 0x6F70706Eu; }

// `count` brackets of the model: opponent j holds the occupants of tournament
// j of the stream from `state`, played as the Run plays it. Fails as
// BuildKernelPlan does for a field the simulation refuses.
std::vector<TEntry> ModelOpponents(const TOddsField& field, int count, std::uint32_t state);

// The same played by a kernel (of any game model): opponent j holds the
// occupants of the kernel's tournament j from `state`. Cannot fail.
std::vector<TEntry> ModelOpponents(const TTournamentKernel& kernel, int count, std::uint32_t state);

// Per entrant of the field (same order) and table Last32 .. Champion: the
// fraction of the public picking that entrant to reach it.
struct TPickRates {
  std::vector<std::array<double, kRounds>> Rate;
};

// Reads pick rates in one of two layouts, told apart by the header:
// - `team_name,rd2_pick,rd3_pick,rd4_pick,rd5_pick,rd6_pick,rd7_pick` (rd2
//   is Last32, rd7 Champion; fractions 0..1); its header may put the columns
//   in any order and add others, and without a header the columns are in
//   that order. Teams not listed have rate 0.
// - "who picked whom" as bracket sites publish it:
//   `Team,Seed,Region,R64,R32,S16,E8,F4,NCG` (any order, others ignored),
//   percentages ("97.3%" or "97.3"), R64 the share picking the team to win
//   its first game (reach Last32), NCG the champion. Every team of the field
//   needs a row.
// The text is CSV (SplitCsv); a team is named as ResolveTeam finds it among
// every entrant (EntrantNames): exactly, then ignoring case and spaces, then
// punctuation, or #P. A problem raises an input error "<name>:<line>:
// <problem>" (TError, kErrInvalidNumericInput): text that is not CSV, an
// unknown, ambiguous or repeated team, a missing column, a number that is no
// fraction or percentage; "<name>: no row for "TEAM"" for a team of the
// field the public layout leaves out.
TPickRates ParsePickRates(std::string_view text, const std::string& name, const TOddsField& field);
// ParsePickRates of the file at path, read by LoadCsvFile and named by path.
TPickRates ReadPickRatesFile(const std::string& path, const TOddsField& field);

// `count` consistent brackets whose pick rates match the rates: drawn from
// the champion down, each slot's pick from the other side of its parent's
// pick with weight rate(slot's table) - rate(parent's table), so that every
// team is picked into every table at its rate when the rates are those of
// consistent brackets (each table's rates adding up to one per slot, no team
// more often in a later table). A slot whose weights are all 0 draws evenly.
// Decided slots are picked as decided. Draws come from the fmix32 sequence
// of `state`. Cannot fail.
std::vector<TEntry> RateOpponents(const TOddsField& field, const TPickRates& rates, int count,
                                  std::uint32_t state);

}  // namespace quintrel
