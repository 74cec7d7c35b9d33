// `quintrel-sim run`: one Run as the window's "Run" button plays it, with the
// random state and the bracket file chosen on the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/tables.h"

namespace quintrel::sim_tool {

struct TRunOptions {
  std::optional<std::uint32_t> State;      // the clock's state when absent
  std::string SeedText = "0";              // the "Random Seed" text
  std::optional<std::string> BracketPath;  // brackets.txt in the current folder when absent
  bool Json = false;
};

// One "slot (table, slot) now shows this name" report of the Run.
struct TSlotReport {
  TTableId Table;
  int Slot;
  std::string Name;  // the stored bytes
};

struct TRunOutcome {
  std::uint32_t State = 0;       // RandomState the Run started from
  std::uint32_t StateAfter = 0;  // RandomState once it ended
  std::string BracketPath;
  bool BracketLoaded = false;
  bool BracketMissing = false;       // a file named explicitly could not be opened
  std::optional<std::string> Error;  // the game model's error that ended the Run
  std::vector<TSlotReport> Shown;
};

// Sets RandomState (from the options or the clock), applies the seed text,
// loads the bracket file and plays every game; the tables are left as the Run
// leaves them. An error of the game model (EndsRunAtGame) ends the games and is
// returned in Error. When an explicitly named bracket file cannot be opened, BracketMissing is set
// and no game is played. A read error of the bracket file propagates as the
// input/output error.
TRunOutcome PlayOneRun(const TRunOptions& options);

// Parses a state: decimal digits only, 0 to 4294967295.
std::optional<std::uint32_t> ParseState(const std::string& text);

}  // namespace quintrel::sim_tool
