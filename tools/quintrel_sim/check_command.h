// `quintrel-sim check [FILE]`: explains a bracket file line by line as the
// Run's reload reads it, with what looks wrong and what would stop the Run.
#pragma once

#include <string>

#include "bracket_command.h"
#include "check/bracket_check.h"

namespace quintrel::sim_tool {

class TCheckCommand final : public TBracketCommand {
 public:
  TCheckCommand();

 protected:
  void DefineOptions(CLI::App& command) override;
  // Checks the file instead of loading it (the tables stay as they were).
  bool ReadBracketFile(const std::string& path) override;
  // Prints the check's findings and summary in the chosen format. Exit
  // status 0 when no finding is an error, kExitFoundErrors when one is. A
  // file that cannot be opened, also brackets.txt when not named, ends with
  // status 1 in the base (nothing to check).
  int Run(std::ostream& out, std::ostream& err) override;

 private:
  TBracketCheck check_;
};

}  // namespace quintrel::sim_tool
