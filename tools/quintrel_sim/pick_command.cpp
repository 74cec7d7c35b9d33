/*
 * Chooses a bracket entry for the pick command. ComputePick builds the field, applies the what-if
 * conditions and --force picks, and values every pick's expected points under the scoring and
 * upset gains. It then takes the best bracket. With --pool-size it also simulates tournaments
 * against generated opponents and replaces the entry with the pool search's best. Run collects the
 * options into TPickOptions and hands ComputePick to WriteWithProgress with PickFormats.
 */
#include "pick_command.h"

#include <CLI/CLI.hpp>

#include "data/error.h"
#include "odds/condition_parse.h"
#include "pick_formats.h"
#include "pool/opponents.h"

namespace quintrel::sim_tool {

namespace {

// The default tournament count for the simulation options, used only with --pool-size.
constexpr std::uint64_t kDefaultPoolTournaments = 100000;

}  // namespace

TPickOutcome ComputePick(const TPickOptions& options, const TBracketRead& bracket,
                         const std::function<void(std::uint64_t)>& progress) {
  TPickOutcome outcome;
  outcome.BracketPath = bracket.Path;
  outcome.BracketLoaded = bracket.Loaded;
  const TOddsField field = BuildOddsField();
  outcome.Scenario = ReadScenario(field, options.Conditions);
  outcome.Model = options.Model;
  TWhatIfOdds what_if = ScenarioOdds(field, options.Model, outcome.Scenario);
  // From here on the field is the conditioned one, while forced picks below are still parsed
  // against the unconditioned field.
  outcome.Field = what_if.Conditioned.Field;
  outcome.Chances = SlotChances(outcome.Field, what_if.Odds);
  outcome.Scoring = options.Scoring;
  std::vector<TForcedPick> forced;
  for (const std::string& text : options.Forces) {
    // Forces use the lock syntax TEAM=TABLE; each keeps its level and the entrant's starting
    // origin.
    const TCondition pick = ParseCondition(field, TConditionKind::Lock, text);
    forced.push_back({pick.Level, EntrantStart(field, pick.Entrant).Origin});
    outcome.Forced.push_back(DescribeCondition(field, pick));
  }
  // The callback maps a forced pick's index back to its option text, for example "--force X=Y",
  // for messages.
  CheckForcedPicks(outcome.Field, forced,
                   [&](std::size_t i) { return "--force " + options.Forces[i]; });
  outcome.UpsetGains = ModelUpsetGains(what_if.Conditioned, options.Model, options.Scoring);
  const TPickValues values =
      ExpectedPoints(outcome.Field, outcome.Chances, options.Scoring, outcome.UpsetGains);
  outcome.Values = values;
  const TBestBracket best = BestBracket(outcome.Field, values, forced);
  outcome.Entry = best.Entry;
  outcome.ExpectedScore = best.Value;
  // The cost of the forces is the best unforced value minus the best forced value, and 0 without
  // forces: 52.0 unforced and 49.5 forced give 2.5.
  outcome.GivenUpScore =
      forced.empty() ? 0.0 : BestBracket(outcome.Field, values).Value - best.Value;
  // Scored with the same values as the chosen entry, so the two compare directly.
  outcome.LowerRankScore = EntryValue(values, LowerRankBracket(outcome.Field));
  // Without --pool-size the expected-points bracket is the answer and Pool stays empty.
  if (!options.PoolSize) return outcome;

  TPoolSearch search;
  search.Opponents = *options.PoolSize;
  search.OpponentSource = options.Opponents;
  search.State = options.State;
  // Opponents draw from their own state derived from S, apart from the candidates' tournaments.
  search.OpponentState = OpponentState(options.State);
  search.StateFromClock = options.StateFromClock;
  search.Tournaments = options.Tournaments;
  // The value "model" generates opponents from the unconditioned field's model; any other value is
  // read as a pick-rates CSV path.
  const std::vector<TEntry> opponents =
      options.Opponents == "model"
          ? ModelOpponents(*ModelKernel(field, options.Model), search.Opponents,
                           search.OpponentState)
          : RateOpponents(field, ReadPickRatesFile(options.Opponents, field), search.Opponents,
                          search.OpponentState);
  TSimulationRequest request;
  request.Tournaments = options.Tournaments;
  request.State = options.State;
  request.Threads = options.Threads;
  request.Progress = progress;
  search.Pick =
      PickForPool(*ModelKernel(outcome.Field, options.Model), what_if.Conditioned, outcome.Chances,
                  options.Scoring, opponents, request, outcome.UpsetGains, forced);
  outcome.Entry = search.Pick.Best.Entry;
  outcome.ExpectedScore = search.Pick.Best.ExpectedScore;
  // Both differences are replaced only when the search also ran without the forces; otherwise
  // GivenUpScore keeps the expected-points difference from above.
  if (const auto& unforced = search.Pick.Unforced) {
    outcome.GivenUpScore = unforced->ExpectedScore - search.Pick.Best.ExpectedScore;
    outcome.GivenUpWinChance = unforced->WinChance - search.Pick.Best.WinChance;
  }
  outcome.Pool = std::move(search);
  return outcome;
}

TPickCommand::TPickCommand()
    : TBracketCommand({.BracketHelp = kFieldBracketHelp,
                       .Formats = FormatList(PickFormats()),
                       .FormatHelp = " (csv is an entry file for `pool`)",
                       .DefaultMayBeMissing = true,
                       .EmptyFieldNote = "the bracket is that of the empty field"}) {}

void TPickCommand::DefineOptions(CLI::App& command) {
  AddBracketOption();
  AddScoringOptions(command, scoring_);
  AddConditionOptions(command, conditions_);
  AddModelOptions(command, model_);
  // allow_extra_args(false) makes each --force take one value, and TakeAll keeps every repeat.
  command
      .add_option("--force", forces_,
                  "Pick TEAM into TABLE (and on its way there), whatever the chances: the best "
                  "bracket under that constraint, scored under the chances as they are. "
                  "Repeatable")
      ->type_name("TEAM=TABLE")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  CLI::Option* pool = command
                          .add_option("--pool-size", pool_size_,
                                      "Search the bracket most likely to win against K opponents")
                          ->type_name("K")
                          ->check(CLI::Range(1, 100000));
  command
      .add_option("--opponents", opponents_,
                  "The opponents' brackets: model (tournaments of the model, from a stream of "
                  "their own that --state fixes) or a CSV of public pick rates "
                  "(team_name,rd2_pick,...,rd7_pick)")
      ->type_name("model|FILE")
      ->capture_default_str()
      ->needs(pool);
  AddSimulationOptions(command, simulation_,
                       {.Default = kDefaultPoolTournaments,
                        .Help = "Tournaments the candidates are compared on (with --pool-size)"})
      ->needs(pool);
  // --state and --threads also need --pool-size, like the simulation count.
  for (const char* name : {"--state", "--threads"}) command.get_option(name)->needs(pool);
  AddFormatOption();
}

int TPickCommand::Run(std::ostream& out, std::ostream& err) {
  TPickOptions options;
  options.Scoring = scoring_.Scoring();  // checked
  options.Conditions = conditions_;
  options.Forces = forces_;
  // Pool values are copied only with --pool-size; otherwise ComputePick returns before the pool
  // search.
  if (Command().count("--pool-size") > 0) {
    options.PoolSize = pool_size_;
    options.Opponents = opponents_;
    options.Tournaments = simulation_.Sims;
    options.State = simulation_.State(Command());
    options.StateFromClock = simulation_.FromClock(Command());
    options.Threads = simulation_.Threads;
  }
  // The progress total is the tournament count only for a pool search; otherwise it is 0 and no
  // progress is shown.
  return WriteWithProgress(out, err, options.PoolSize ? options.Tournaments : 0,
                           options.PoolSize && simulation_.ShowProgress(err), PickFormats(),
                           [&](const std::function<void(std::uint64_t)>& progress) {
                             options.Model = model_.Model();
                             return ComputePick(options, Bracket(), progress);
                           });
}

}  // namespace quintrel::sim_tool
