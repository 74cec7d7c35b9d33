// `quintrel-sim backtest SEASON_DIR... [--model M]... [--scoring P1,...,P6]
// [--rank-bonus] [--format text|csv|json] [--picture FILE] [--fit]`: every game model scored
// on the real games of past tournaments (model/backtest.h). It reads season
// folders, not one bracket, so it derives TCommand directly.
#pragma once

#include <string>
#include <vector>

#include "command.h"
#include "shared_options.h"

namespace quintrel::sim_tool {

class TBacktestCommand final : public TCommand {
 public:
  void Define(CLI::App& command) override;
  // Reads every folder, scores the models (by default every one all the
  // folders allow) and writes the figures; with --fit, the pairwise models'
  // constants fitted on the folders' games instead. Exit status 0 when
  // written; kExitBadUse with one line on err for a folder that cannot be
  // read (naming the file, and the line of bad input), or a model a folder
  // does not allow; kExitStopped for a record the Run's model cannot play.
  // With --picture, the calibration plot is then saved to its file too
  // (the figures are written first); a picture that cannot be drawn or
  // saved gives kExitBadUse with one line on err, and no file.
  int Execute(std::ostream& out, std::ostream& err) override;

 private:
  CLI::App* command_ = nullptr;
  std::vector<std::string> folders_;
  std::vector<std::string> models_;
  TScoringOptions scoring_;
  std::string format_ = "text";
  std::string picture_;
  bool fit_ = false;
};

}  // namespace quintrel::sim_tool
