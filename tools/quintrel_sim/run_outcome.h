// What one `quintrel-sim run` produced: everything an output format writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/tournament.h"

namespace quintrel::sim_tool {

// One "slot (table, slot) now shows this name" report of the Run.
struct TSlotReport {
  TTableId Table;
  int Slot;
  std::string Name;  // the stored bytes
};

struct TRunOutcome {
  std::uint32_t State = 0;       // RandomState the Run started from
  std::uint32_t StateAfter = 0;  // RandomState once it ended
  std::string SeedText;          // the "Random Seed" text the Run applied
  std::string BracketPath;       // the file the Run reloaded from
  bool BracketNamed = false;     // BracketPath came from the command line
  bool BracketLoaded = false;
  bool BracketMissing = false;       // a file named explicitly could not be opened
  std::optional<std::string> Error;  // the game model's error that ended the Run
  std::vector<TSlotReport> Shown;
  TTablesSnapshot Tables{};  // every table as the Run left it
};

}  // namespace quintrel::sim_tool
