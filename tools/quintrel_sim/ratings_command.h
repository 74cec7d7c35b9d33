// `quintrel-sim ratings GAMES.csv... [--teams TEAMS.csv] [--season Y]
// [--home-advantage P] [--output FILE [--force]] [--format csv|text|json]`:
// a margin rating per team from a season's games (model/margin_ratings.h).
// It reads games, not a bracket, so it derives TCommand directly.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "command.h"

namespace quintrel::sim_tool {

class TRatingsCommand final : public TCommand {
 public:
  void Define(CLI::App& command) override;
  // Reads every games file (and --teams), rates the teams and writes the
  // table in the chosen format to out or to --output. Exit status 0 when
  // written; kExitBadUse with one line on err naming the file and line of the
  // first bad input, or for an --output that exists without --force (nothing
  // written either way); kExitOutputLost when --output cannot be saved.
  int Execute(std::ostream& out, std::ostream& err) override;

 private:
  CLI::App* command_ = nullptr;
  std::vector<std::string> games_paths_;
  std::string teams_path_;
  std::optional<int> season_;
  std::optional<double> home_advantage_;
  std::string output_path_;
  bool force_ = false;
  std::string format_ = "csv";
};

}  // namespace quintrel::sim_tool
