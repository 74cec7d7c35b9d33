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
// error of the game model (EndsRunAtGame) ends the games and is returned in
// Error. When the bracket file was not read, BracketOpenError tells why; when
// it was named explicitly, BracketMissing is set and no game is played. A read
// error of the bracket file propagates as the input/output error.
TRunOutcome PlayOneRun(const TRunOptions& options);

// Why a bracket file did not open, from its errno: "File not found", "File
// access denied", ... as the input/output error would say it.
std::string OpenFailureText(int os_error);

class TRunCommand final : public TCommand {
 public:
  CLI::App* Define(CLI::App& app) override;
  // Prints the outcome in the chosen format. Exit status 0; 1 when the bracket
  // file cannot be read (nothing printed to out, the reason on err); 2 when an
  // error of the game model ended the Run (the outcome printed, the error also
  // on err). brackets.txt, when not named, may be missing; when it is there but
  // cannot be opened, err says why and the Run plays the empty tables.
  int Execute(std::ostream& out, std::ostream& err) override;

 private:
  TRunOptions options_;
  std::string state_text_;
  std::string bracket_path_;
  bool json_ = false;
  CLI::App* subcommand_ = nullptr;
};

}  // namespace quintrel::sim_tool
