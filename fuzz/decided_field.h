// The field the slot-line targets (results and pool files) read against:
// decided slots of every kind, and names to match.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "data/tables.h"
#include "data/team.h"
#include "sim/odds_field.h"

namespace quintrel::fuzz {

inline TTeam Team(std::string_view name, int rank, int wins) {
  TTeam team;
  std::memset(&team, 0, sizeof team);
  SetName(team, name);
  team.Rank = rank;
  team.Wins = wins;
  team.Losses = 5;
  return team;
}

// Teams "T1" .. "T64" (with `twins`, teams 40 and 41 both "Twin", for a name
// two teams bear), with Last32 slot 1 decided for its first feeder, Last32
// slot 10 for a name of its own, and Last16 slot 3 for team 11.
inline TOddsField DecidedSlotsField(bool twins) {
  ClearTeam();
  ClearRounds();
  for (int k = 1; k <= kTeamCount; ++k) {
    const bool twin = twins && (k == 40 || k == 41);
    Teams[k] = Team(twin ? "Twin" : "T" + std::to_string(k), 1 + (k - 1) % 16, 20);
  }
  Last32[1] = Team("T1", 1, 21);
  Last32[10] = Team("Wildcard", 9, 24);
  Last16[3] = Team("T11", 11, 22);
  return BuildOddsField();
}

}  // namespace quintrel::fuzz
