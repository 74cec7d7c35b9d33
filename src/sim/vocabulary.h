// How people name the bracket's tables, slots and teams, read and written in
// one way for every reader (what-if conditions, entry files, pick-rate
// files, results) and every message: a table by its name in any case and
// spacing, a slot as "Last32 slot 3", a team as "#P" (its field position) or
// by its name.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sim/bracket_shape.h"

namespace quintrel {

// The level (1 Last32 .. 6 Champion) of a result table's name, matched
// ignoring case and spaces ("Last32", " last 32 ", "Final Four"); 0 for any
// other text, the Teams table too.
int ParseTableName(std::string_view text);

// "unknown table \"TEXT\"; the tables are last32, last16, last8, finalfour,
// finalists, champion": the problem of a text ParseTableName refuses.
std::string UnknownTableText(std::string_view text);

// "Last32 slot 3": a slot as every message names it.
std::string FormatTableSlot(const TTableSlot& slot);

// One team a text may name: its name as stored (Windows-1252 bytes, or UTF-8
// for names read from a CSV file: TNameBytes), the number the caller wants
// back for it, and how a message lists it ("#17").
struct TTeamName {
  std::string_view Name;
  int Id = 0;
  std::string Label;
};

// How the names given to ResolveTeam are stored: as the tables store them, or
// as text read from a file.
enum class TNameBytes { Windows1252, Utf8 };

enum class TTeamMiss {
  None,         // found
  BadPosition,  // "#" and no position 1 to 64
  Ambiguous,    // several names match at the first step that matches any
  Unknown,      // no name matches
};

struct TTeamMatch {
  // Found: the Id of the matching name, or P - 1 for "#P" (whichever names
  // were given: a caller restricted to some teams checks the position).
  int Id = -1;
  bool ByPosition = false;
  TTeamMiss Miss = TTeamMiss::None;
  // Ambiguous: the indexes (into names) of the matches; Unknown: of up to
  // five near matches, nearest first.
  std::vector<int> Candidates;
};

// The team a text (UTF-8) names among names: "#P" for field position P (1 to
// 64) among the field's names (with a file's UTF-8 names, '#' is part of a
// name); otherwise a name, compared in steps, the first step with a match
// deciding: exactly as written; then ignoring case (the Latin letters
// Windows-1252 holds) and spaces; then also ignoring punctuation ("St John's"
// is "st johns"). Two matches at the deciding step make it ambiguous. A text
// that is nothing but what a step ignores matches nothing at that step.
// Cannot fail.
TTeamMatch ResolveTeam(std::span<const TTeamName> names, std::string_view text,
                       TNameBytes bytes = TNameBytes::Windows1252);

// The indexes (into names) of the `count` names nearest to the text (UTF-8),
// nearest first: a name that holds the text or is held in it, then by the
// edit distance ignoring case and spaces, ties in the names' order. Cannot
// fail.
std::vector<int> NearestTeams(std::span<const TTeamName> names, std::string_view text, int count,
                              TNameBytes bytes = TNameBytes::Windows1252);

// The problem of a match that failed as BadPosition or Ambiguous, in words:
// "\"#65\" is no field position (a number from 1 to 64)", "\"Riverbend\" names 2
// entrants: \"Riverbend\" (#50), \"Riverbend\" (#51); name one by its
// position, #P". For Unknown, "; near matches: \"Coldwater\" (#17)", or ""
// without near matches, for the caller to append to its own words.
std::string TeamMissText(std::span<const TTeamName> names, std::string_view text,
                         const TTeamMatch& match);

}  // namespace quintrel
