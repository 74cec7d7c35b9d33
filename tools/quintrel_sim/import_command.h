// `quintrel-sim import FILE.csv [--output FILE] [--force] [--regions LIST]`:
// the field from a spreadsheet's CSV, written as the bracket file's 64 team
// lines in bracket order. It reads a CSV, not a bracket, so it derives
// TCommand directly.
#pragma once

#include <string>

#include "command.h"

namespace quintrel::sim_tool {

class TImportCommand final : public TCommand {
 public:
  void Define(CLI::App& command) override;
  // Reads the CSV (ImportField), writes its findings to err like check's,
  // and then, only when none is an error, the team lines: to out, or with
  // the safe save to --output, which must not exist unless --force. Exit
  // status 0 when the field was written; kExitBadUse for errors in the CSV,
  // a CSV that cannot be read or an --output that exists (then nothing is
  // written); kExitOutputLost when --output cannot be saved. Bad --regions
  // is an error of the arguments, refused by the parser.
  int Execute(std::ostream& out, std::ostream& err) override;

 private:
  CLI::App* command_ = nullptr;
  std::string csv_path_;
  std::string output_path_;
  std::string regions_;
  bool force_ = false;
};

}  // namespace quintrel::sim_tool
