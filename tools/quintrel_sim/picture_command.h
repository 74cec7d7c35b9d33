// `quintrel-sim picture`: the whole bracket on one page as SVG, PDF or PNG:
// the field as it stands with every team's chance to become champion, the
// tournament a Run from a state plays (--state), the expected-score bracket
// (--pick) or an entry file (--entry), marked against --results.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bracket_command.h"
#include "picture/picture_bracket.h"
#include "run_command.h"
#include "shared_options.h"

namespace quintrel::sim_tool {

class TPictureCommand final : public TBracketCommand {
 public:
  TPictureCommand();

 protected:
  void DefineOptions(CLI::App& command) override;
  // Draws the picture and writes it to --output ("-": standard output) with
  // SavePicture, the window's save. Exit status 0; 1 for an output name without
  // a picture extension (unless --format names one), a file that cannot be
  // written, an entry file with a mistake or what-if conditions that cannot
  // hold, with one line on err and no file left behind; 2 when the field
  // has a record that cannot play (no chances: nothing written) or, with
  // --state, when an error of the game model stopped the Run (the bracket as
  // far as it got is drawn, the error also on err).
  int Run(std::ostream& out, std::ostream& err) override;

 private:
  // What the picture shows without --state: the field, --pick or --entry
  // (with --results, its picks marked). Raises the errors of ExactOdds,
  // ComputePick, ReadEntryFile and ReadScenario.
  TPictureBracket ContentBracket();

  std::string output_;
  std::string title_;
  std::string paper_ = "a4";
  int width_ = 0;
  std::string state_text_;
  TRunOptions run_options_;
  bool pick_ = false;
  TScoringOptions scoring_;
  TConditionOptions conditions_;
  TModelOptions model_;
  std::string entry_;
};

}  // namespace quintrel::sim_tool
