// `quintrel-sim run`: one Run as the window's "Run" button plays it, with the
// random state and the bracket file chosen on the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "command.h"
#include "run_outcome.h"

namespace quintrel::sim_tool {

struct TRunOptions {
  std::optional<std::uint32_t> State;      // the clock's state when absent
  std::string SeedText = "0";              // the "Random Seed" text
  std::optional<std::string> BracketPath;  // brackets.txt in the current folder when absent
  std::string Format = "text";             // a name of OutputFormats()
};

// Puts the tables as at start-up (all zero), sets RandomState (from the
// options or the clock), then PlayRun with the seed text and the bracket file;
// the tables are left as the Run leaves them and copied into the outcome. An
// error of the game model (EndsRunAtGame) ends the games and is returned in Error. When an
// explicitly named bracket file cannot be opened, BracketMissing is set and no
// game is played. A read error of the bracket file propagates as the
// input/output error.
TRunOutcome PlayOneRun(const TRunOptions& options);

// Parses a state: decimal digits only, 0 to 4294967295.
std::optional<std::uint32_t> ParseState(const std::string& text);

class TRunCommand final : public TCommand {
 public:
  CLI::App* Define(CLI::App& app) override;
  // Prints the outcome in the chosen format. Exit status 0; 1 when the bracket
  // file cannot be read (nothing printed to out); 2 when an error of the
  // game model ended the Run (the outcome printed, the error also on err).
  int Execute(std::ostream& out, std::ostream& err) override;

 private:
  TRunOptions options_;
  std::string state_text_;
  std::string bracket_path_;
  bool json_ = false;
  CLI::App* subcommand_ = nullptr;
};

}  // namespace quintrel::sim_tool
