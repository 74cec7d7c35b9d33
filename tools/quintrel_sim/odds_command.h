// `quintrel-sim odds`: every entrant's chance of reaching each round of the
// field in a bracket file, exact or simulated.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "command.h"
#include "odds_outcome.h"

namespace quintrel::sim_tool {

struct TOddsOptions {
  std::optional<std::string> BracketPath;  // brackets.txt in the current folder when absent
  std::optional<std::uint64_t> Sims;       // simulate N tournaments; exact when absent
  std::optional<std::uint32_t> State;      // S of the simulation; the clock when absent
  int Threads = 0;                         // 0: one per processor
  std::string Format = "text";             // a name of OddsFormats()
  bool Quiet = false;
};

// Reads the field as a Run would: the tables as at start-up, then the bracket
// file (when it cannot be opened the field stays empty, unless it was named:
// then BracketMissing). Then the exact odds, or the simulated ones with
// `progress` told the tournaments done. Raises the input/output error of a
// bracket file that cannot be read, and the errors of ExactOdds and
// SimulateOdds for a field they refuse.
struct TOddsRequestResult {
  bool BracketMissing = false;
  TOddsOutcome Outcome;
};
TOddsRequestResult ComputeOdds(const TOddsOptions& options,
                               const std::function<void(std::uint64_t)>& progress);

class TOddsCommand final : public TCommand {
 public:
  CLI::App* Define(CLI::App& app) override;
  // Prints the odds in the chosen format. Exit status 0; 1 when a bracket file
  // named on the command line cannot be opened or read (the reason on err);
  // 2 for a field whose records cannot all play (no chance, a game without
  // end, a chance too extreme to simulate), with the message on err and
  // nothing on out. An unnamed brackets.txt that is there but cannot be
  // opened gives the empty field's odds and a warning on err saying why.
  int Execute(std::ostream& out, std::ostream& err) override;

  // Whether err is a terminal, where a long simulation shows its progress
  // (tests replace it).
  std::function<bool(const std::ostream& err)> IsTerminal;

 private:
  TOddsOptions options_;
  std::string bracket_path_;
  std::string state_text_;
  std::uint64_t sims_ = 0;
  CLI::App* subcommand_ = nullptr;
};

}  // namespace quintrel::sim_tool
