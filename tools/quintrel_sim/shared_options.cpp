/*
 * Defines the option groups that several commands share and turns their parsed text into model
 * objects. Each Add...Options function registers CLI11 options that write into a caller-owned
 * struct, which must outlive parsing. The struct's methods (Scoring, Model, State) then read the
 * checked text back. ReadScenario and ScenarioOdds chain the results file, the lock and out
 * conditions and the odds engine, storing the scenario's chance back into it. The model group's
 * cross-option rules run in a parse-complete callback, once every option has been counted.
 */
#include "shared_options.h"

#include <unistd.h>

#include <iostream>
#include <tuple>

#include "data/error.h"
#include "data/numbers.h"
#include "data/random.h"
#include "odds/condition_parse.h"
#include "odds/sim_engine.h"
#include "option_values.h"
#include "pool/results_file.h"
#include "shown_text.h"

namespace quintrel::sim_tool {

TScoring TScoringOptions::Scoring() const {
  // RankBonus sets the bonus first and a named --bonus then overrides it. The two options exclude
  // each other, so at most one applies. IsMember has limited --bonus to BonusName's values, so
  // BonusOfName finds it.
  TScoring scoring{ParsePoints(Points), TBonus::None};
  if (RankBonus) scoring.Bonus = TBonus::Rank;
  if (!Bonus.empty()) scoring.Bonus = *BonusOfName(Bonus);
  return scoring;
}

void AddScoringOptions(CLI::App& command, TScoringOptions& options) {
  // The check parses the text only to see whether it fails; Scoring parses it again for the value.
  command
      .add_option("--scoring", options.Points,
                  "Points for a correct pick in Last32, Last16, Last8, FinalFour, Finalists and "
                  "Champion")
      ->type_name("P1,...,P6")
      ->check(ReadCheck([](const std::string& text) { ParsePoints(text); }))
      ->capture_default_str();
  // The accepted names come from kBonuses, so the check follows the list of bonuses.
  std::vector<std::string> names;
  for (const TBonus bonus : kBonuses) names.emplace_back(BonusName(bonus));
  CLI::Option* bonus =
      command
          .add_option("--bonus", options.Bonus,
                      "What a correct pick scores besides its table's points: rank (plus the "
                      "picked team's rank), rank-times-round (the points times that rank) or "
                      "upset (plus the rank difference over the team it beat, when positive)")
          ->type_name("KIND")
          ->check(CLI::IsMember(names));
  command
      .add_flag("--rank-bonus", options.RankBonus,
                "A correct pick also scores the picked team's rank (--bonus rank)")
      ->excludes(bonus);
}

void AddConditionOptions(CLI::App& command, TConditionOptions& options) {
  command
      .add_option("--results", options.ResultsPath,
                  "The games played so far: a CSV of table,slot,team_name lines as an entry "
                  "file has them, any number of the 63 slots; each team won its way into its "
                  "slot")
      ->type_name("FILE");
  // Both options share a type name and policy. TakeAll keeps every repetition in order, and
  // allow_extra_args(false) takes one TEAM=TABLE per occurrence.
  for (const auto& [name, texts, help] :
       {std::tuple{"--lock", &options.Locks,
                   "What if TEAM wins every game on its way into TABLE (last32, last16, last8, "
                   "finalfour, finalists, champion); TEAM is a name or #P, its field position "
                   "1-64. Repeatable"},
        std::tuple{"--out", &options.Outs,
                   "What if TEAM does not reach TABLE (it loses some game on the way). "
                   "Repeatable"}}) {
    command.add_option(name, *texts, help)
        ->type_name("TEAM=TABLE")
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  }
}

// Locks are parsed before outs whatever their command-line order, so Conditions and ConditionsJson
// list them that way.
std::vector<TCondition> ParseConditions(const TOddsField& field, const TConditionOptions& options) {
  std::vector<TCondition> conditions;
  for (const std::string& text : options.Locks) {
    conditions.push_back(ParseCondition(field, TConditionKind::Lock, text));
  }
  for (const std::string& text : options.Outs) {
    conditions.push_back(ParseCondition(field, TConditionKind::Out, text));
  }
  return conditions;
}

TScenario ReadScenario(const TOddsField& field, const TConditionOptions& options) {
  TScenario scenario;
  // Results are read only with --results. Without it, Results stays empty and ScenarioText writes
  // no "after the ..." phrase.
  if (!options.ResultsPath.empty()) {
    scenario.ResultsPath = options.ResultsPath;
    scenario.Results = ReadResultsFile(options.ResultsPath, field);
    scenario.ResultGames = ResultGames(field, scenario.Results);
  }
  scenario.Conditions = ParseConditions(field, options);
  return scenario;
}

TWhatIfOdds ScenarioOdds(const TOddsField& field, const TGameModel& model, TScenario& scenario) {
  TWhatIfOdds what_if = ModelOddsAfterResults(field, model, scenario.Results, scenario.Conditions);
  // Mutates the scenario: Chance stays 1 from ReadScenario until this call sets it.
  scenario.Chance = what_if.ConditionChance;
  return what_if;
}

TGameModel TModelOptions::Model() const {
  TGameModel model;
  // IsMember has limited --model to ModelName's values, so the lookup finds a kind.
  model.Kind = *ModelOfName(Name);  // checked by the parser
  model.Scale = Scale;
  // Only the rating model reads a file; the other kinds leave Ratings default and ignore
  // RatingsPath.
  if (model.Kind == TModelKind::Rating) model.Ratings = ReadRatingFile(RatingsPath);
  return model;
}

void AddModelOptions(CLI::App& command, TModelOptions& options,
                     std::vector<const CLI::Option*> not_with) {
  std::vector<std::string> names;
  for (const TModelKind kind : kAllModels) names.emplace_back(ModelName(kind));
  command
      .add_option("--model", options.Name,
                  "The game model the chances stand on: record (the Run's: rank, wins and "
                  "losses), seed (the ranks alone) or rating (a rating per team, --ratings)")
      ->type_name("record|seed|rating")
      ->check(CLI::IsMember(names))
      ->capture_default_str();
  CLI::Option* ratings =
      command
          .add_option("--ratings", options.RatingsPath,
                      "With --model rating: a CSV with team_name and rating (or team_rating) "
                      "columns, as ratings writes it")
          ->type_name("FILE");
  CLI::Option* scale =
      command
          .add_option("--scale", options.Scale,
                      "With --model rating: rating points per unit of log-odds (173.7 for Elo "
                      "points)")
          ->type_name("S")
          ->check(CLI::Validator(
              [](const std::string& text) -> std::string {
                const TParsedReal scale = ParseReal(text);
                if (scale.Accepted() && scale.Value > 0) return {};
                return "'" + EscapedText(text) + "' is not a positive number";
              },
              ""))
          ->capture_default_str();
  CLI::Option* model = command.get_option("--model");
  // Runs once parsing is complete, when every count() is final. Options are captured by reference,
  // so the struct must outlive the parse. For example, --scale 200 with --model seed fails with
  // "--scale is for --model rating".
  command.parse_complete_callback([&options, model, ratings, scale, not_with] {
    for (const CLI::Option* other : not_with) {
      for (const CLI::Option* option : {model, ratings, scale}) {
        // A default that was not typed has count 0, so only options actually given clash with a
        // not_with option.
        if (other->count() > 0 && option->count() > 0) {
          throw CLI::ValidationError(option->get_name() + " cannot go with " + other->get_name());
        }
      }
    }
    const bool rating = options.Name == ModelName(TModelKind::Rating);
    if (rating && ratings->count() == 0) {
      throw CLI::ValidationError("--model rating needs --ratings FILE");
    }
    for (const CLI::Option* option : {ratings, scale}) {
      if (!rating && option->count() > 0) {
        throw CLI::ValidationError(option->get_name() + " is for --model rating");
      }
    }
  });
}

std::uint32_t TSimulationOptions::State(const CLI::App& command) const {
  // Reached only after StateCheck accepted the text.
  if (command.count("--state") > 0) return *ParseState(StateText);  // checked
  // Without --state this reseeds the global RandomState from the clock as a side effect and
  // returns the new value.
  SeedFromClock();
  return RandomState;
}

bool TSimulationOptions::FromClock(const CLI::App& command) const {
  return command.count("--state") == 0;
}

bool TSimulationOptions::ShowProgress(const std::ostream& err) const {
  // A test hook in IsTerminal takes precedence. Otherwise only std::cerr itself counts, and only
  // when file descriptor 2 is a terminal.
  const bool terminal =
      IsTerminal ? IsTerminal(err) : &err == &std::cerr && isatty(STDERR_FILENO) != 0;
  return terminal && !Quiet;
}

CLI::Option* AddSimulationOptions(CLI::App& command, TSimulationOptions& options,
                                  const TSimsShape& sims) {
  // A command with no default leaves Sims at 0. The range check applies only to a typed --sims, so
  // the 0 survives when --sims is absent.
  options.Sims = sims.Default.value_or(0);
  CLI::Option* option = command.add_option("--sims", options.Sims, sims.Help)
                            ->type_name("N")
                            ->check(CLI::Range(std::uint64_t{1}, kMaxSimulatedTournaments));
  // Help shows a default only when the command has one.
  if (sims.Default) option->capture_default_str();
  command
      .add_option(
          "--state", options.StateText,
          "S, 0..4294967295: tournament i starts from fmix32(S + i * 0x9E3779B9) (default: the "
          "clock)")
      ->type_name("S")
      ->check(StateCheck());
  command
      .add_option("--threads", options.Threads,
                  "Worker threads (default: one per processor); the numbers do not depend on it")
      ->type_name("T")
      ->check(CLI::Range(1, 1024));
  command.add_flag("--quiet", options.Quiet, "No progress line on the terminal");
  return option;
}

}  // namespace quintrel::sim_tool
