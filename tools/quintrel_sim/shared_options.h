// The options more than one command takes, each defined once: the scoring
// (--scoring, --rank-bonus), the results and what-if conditions (--results,
// --lock, --out), the
// game model (--model, --ratings, --scale) and the simulated tournaments
// (--sims, --state, --threads, --quiet). `odds`,
// `pick`, `pool` and `picture` add the groups they take and read them back
// from these structs.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/game_model.h"
#include "odds/conditions.h"
#include "pool/best_bracket.h"
#include "pool/scoring.h"
#include "scenario.h"
#include "sim/odds_field.h"

namespace quintrel::sim_tool {

struct TScoringOptions {
  std::string Points = "10,20,40,80,160,320";
  bool RankBonus = false;
  std::string Bonus;  // --bonus as typed (checked); empty without

  TScoring Scoring() const;  // the checked values
};

// --scoring P1,...,P6 (checked as ParsePoints reads it), --bonus KIND (one
// of BonusName's) and --rank-bonus, the name of --bonus rank.
void AddScoringOptions(CLI::App& command, TScoringOptions& options);

struct TConditionOptions {
  // As typed, TEAM=TABLE each.
  std::vector<std::string> Locks, Outs;
  std::string ResultsPath;  // --results FILE; empty without
};

// --results FILE, --lock and --out, each of the last two repeatable.
void AddConditionOptions(CLI::App& command, TConditionOptions& options);

// The results of the file (ReadResultsFile, whose input error it raises),
// then the locks and the outs (ParseConditions), read against the field; the
// chance is left at 1. Whether they can all hold is for ApplyConditions to
// say.
TScenario ReadScenario(const TOddsField& field, const TConditionOptions& options);

// The locks, then the outs, read against the field. Throws
// TError::BadCondition as ParseCondition does; whether they can all hold is
// for ApplyConditions to say.
std::vector<TCondition> ParseConditions(const TOddsField& field, const TConditionOptions& options);

// The exact odds after the scenario's results and under its what-ifs
// (ModelOddsAfterResults), with the scenario's chance set. Fails as that
// does.
TWhatIfOdds ScenarioOdds(const TOddsField& field, const TGameModel& model, TScenario& scenario);

struct TModelOptions {
  std::string Name = "record";
  std::string RatingsPath;  // --ratings, for rating
  double Scale = kRatingScale;

  // The model named, its ratings read from the file (ReadRatingFile, whose
  // input error it raises; nothing else is read then).
  TGameModel Model() const;
};

// --model record|seed|rating, --ratings FILE and --scale S; the command
// refuses, as a misuse, rating without --ratings, --ratings or --scale with
// another model, and any of them given with an option of `not_with` (whose
// output no game model decides).
void AddModelOptions(CLI::App& command, TModelOptions& options,
                     std::vector<const CLI::Option*> not_with = {});

// What --sims means to a command.
struct TSimsShape {
  std::optional<std::uint64_t> Default;  // none: the command is exact without --sims
  std::string Help;
};

struct TSimulationOptions {
  std::uint64_t Sims = 0;  // N
  std::string StateText;   // S as typed, when given
  int Threads = 0;         // 0: one per processor
  bool Quiet = false;
  // Whether err is a terminal, where a long simulation shows its progress
  // (tests replace it).
  std::function<bool(const std::ostream& err)> IsTerminal;

  // S: --state when given, else the clock (FromClock says which).
  std::uint32_t State(const CLI::App& command) const;
  bool FromClock(const CLI::App& command) const;
  // Shows progress on err when it is a terminal and --quiet was not given.
  bool ShowProgress(const std::ostream& err) const;
};

// --sims N as `sims` says, --state S, --threads T and --quiet. Returns the
// --sims option, which the caller may make the others need.
CLI::Option* AddSimulationOptions(CLI::App& command, TSimulationOptions& options,
                                  const TSimsShape& sims);

}  // namespace quintrel::sim_tool
