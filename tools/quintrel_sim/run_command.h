// `quintrel-sim run`: one Run as the window's "Run" button plays it, with the
// random state and the bracket file chosen on the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bracket_command.h"
#include "run_outcome.h"
#include "sim/tournament.h"

namespace quintrel::sim_tool {

struct TRunOptions {
  std::optional<std::uint32_t> State;      // the clock's state when absent
  std::string SeedText = "0";              // the "Random Seed" text
  std::optional<std::string> BracketPath;  // brackets.txt in the current folder when absent
};

// Plays one Run on a field read already (LoadBracketField): sets RandomState
// (from the options or the clock), then PlayRun with the seed text, its reload
// putting back `field`; the tables are left as the Run leaves them and copied
// into the outcome. An error of the game model (EndsRunAtGame) ends the games
// and is returned in Error; any other error propagates.
TRunOutcome PlayRunOnField(const TRunOptions& options, const TBracketRead& bracket,
                           const TTablesSnapshot& field);

// Reads the bracket file (LoadBracketField), then PlayRunOnField. When a file
// named in the options cannot be opened, BracketMissing is set and no game is
// played. A read error of the bracket file propagates as the input/output
// error.
TRunOutcome PlayOneRun(const TRunOptions& options);

class TRunCommand final : public TBracketCommand {
 public:
  TRunCommand();

 protected:
  void DefineOptions(CLI::App& command) override;
  // Prints the outcome in the chosen format. Exit status 0; 2 when an error
  // of the game model ended the Run (the outcome printed, the error also on
  // err). An unnamed brackets.txt that is there but cannot be opened is
  // reported by the base, and the Run plays the empty tables.
  int Run(std::ostream& out, std::ostream& err) override;

 private:
  TRunOptions options_;
  std::string state_text_;
  bool json_ = false;
};

}  // namespace quintrel::sim_tool
