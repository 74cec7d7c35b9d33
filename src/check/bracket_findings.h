// What a check of the bracket file reports: one finding per remark, each of
// a kind with a fixed severity.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/severity.h"
#include "data/tables.h"
#include "data/team.h"

namespace quintrel {

enum class TFindingKind {
  // Notes: what became of each line.
  Accepted,          // stored at a bracket position
  LeadingMark,       // skipped: begins with ";" or a space
  TooShort,          // skipped: fewer than 5 characters
  NoNumber,          // skipped: no number
  PastLastPosition,  // skipped: after the 112th accepted line
  EndOfFileMark,     // a Ctrl-Z: nothing after it is read
  // Warnings: probably not what the file's author meant.
  OutsideEntryRange,  // a team's numbers outside what the window's entry accepts
  NumberCut,          // a digit run above 2147483647, stored as 2147483647
  NumberDropped,      // a number at the end of the line, with nothing after it: not read
  NameCut,            // a name of more than 18 characters, cut to 18
  UnknownWinner,      // a decided result naming none of the teams that can reach it
  HiddenResult,       // a decided result with rank 0, which the window does not show
  DuplicateName,      // a team name that an earlier team line already has
  MissingTeams,       // fewer than 64 team lines (a finding of the whole file)
  LooksLikeUtf8,      // a name saved as UTF-8, read as Windows-1252
  // Errors: the Run would stop, or a game could take very long.
  NoChance,     // a record that can play has no chance: a floating-point error
  EndlessGame,  // a game that can never end: "Game cannot be decided"
  SlowGame,     // a game whose trials are almost never decided
};

// A stable identifier for tools ("accepted", "entry-range", "no-chance", ...)
// and each kind's severity.
std::string_view FindingId(TFindingKind kind);
TSeverity SeverityOf(TFindingKind kind);

// A game is reported as slow when one of its trials decides it with a chance
// below this (about a million trials per game, where a usual game needs a
// few).
inline constexpr double kSlowGameChance = 1.0 / (1 << 20);

struct TFinding {
  std::int64_t Line = 0;  // the physical line, counted from 1; 0 for the whole file
  TFindingKind Kind = TFindingKind::Accepted;
  // One sentence. Names appear in it as stored: bytes of the Windows code
  // page (data/cp1252.h); everything else is ASCII.
  std::string Message;
  // Kind Accepted only:
  int Position = 0;  // the bracket position, 1..112
  TTableId Table = TTableId::Teams;
  int Slot = 0;
  int Region = 0;                 // 1..4
  TTeam Record{};                 // as stored
  bool Decided = false;           // a result line (Last32, Last16) with Wins not 0
  int OpponentSlot = 0;           // a team line: the Teams slot it meets in round 1
  std::int64_t OpponentLine = 0;  // that slot's line; 0 when no line filled it
};

}  // namespace quintrel
