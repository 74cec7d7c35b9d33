// `quintrel-sim check [FILE]`: explains a bracket file line by line as the
// Run's reload reads it, with what looks wrong and what would stop the Run.
#pragma once

#include <string>

#include "command.h"

namespace quintrel::sim_tool {

class TCheckCommand final : public TCommand {
 public:
  CLI::App* Define(CLI::App& app) override;
  // Prints the check's findings and summary in the chosen format. Exit
  // status 0 when no finding is an error, kExitFoundErrors when one is;
  // kExitBadUse, with the reason on err and nothing on out, when the file
  // cannot be opened or read.
  int Execute(std::ostream& out, std::ostream& err) override;

 private:
  std::string path_ = "brackets.txt";
  std::string format_ = "text";
};

}  // namespace quintrel::sim_tool
