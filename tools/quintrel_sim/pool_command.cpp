/*
 * Runs the pool command: it parses --payout, scores a pool of entries and defines the command's
 * options. ComputePool reads the entries against the unconditioned field, applies the what-if, and
 * asks PlanExactPool whether to walk every remaining outcome or to simulate. The exact walk
 * supplies its own eliminations and game list. The simulation instead marks entries eliminated by
 * a score bound. Run rejects an empty pool and then calls ComputePool under WriteWithProgress.
 */
#include "pool_command.h"

#include <CLI/CLI.hpp>
#include <charconv>

#include "data/error.h"
#include "option_values.h"
#include "pool/pool_file.h"
#include "pool_formats.h"

namespace quintrel::sim_tool {

// The text is split on commas, and each item must parse completely as a number from 0 to 1. For
// example, "0.7,0.3" gives {0.7, 0.3}; "0.7," fails on its empty last item; "1.5" and "0.5x" fail.
std::vector<double> ParsePayouts(const std::string& text) {
  std::vector<double> payouts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == text.npos ? text.npos : comma - start);
    double value = -1;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    // The end check rejects trailing characters. The negated range test also rejects a parsed NaN,
    // since NaN fails both comparisons.
    if (item.empty() || error != std::errc{} || end != item.data() + item.size() ||
        !(value >= 0 && value <= 1)) {
      throw TError::InputOutputWithMessage(
          kErrInvalidNumericInput,
          "payout \"" + item +
              "\" is not a fraction from 0 to 1 (write F1,F2,... for places 1, 2, ...)");
    }
    payouts.push_back(value);
    if (comma == text.npos) break;
    start = comma + 1;
  }
  // The count is checked only after every item has parsed, so a bad item is reported before a
  // count that is too high.
  if (payouts.size() > kMaxPayouts) {
    throw TError::InputOutputWithMessage(kErrInvalidNumericInput,
                                         "at most " + std::to_string(kMaxPayouts) + " payouts");
  }
  return payouts;
}

TPoolOutcome ComputePool(const TPoolOptions& options, const TBracketRead& bracket,
                         const std::function<void(std::uint64_t)>& progress) {
  TPoolOutcome outcome;
  outcome.BracketPath = bracket.Path;
  outcome.BracketLoaded = bracket.Loaded;
  outcome.Scoring = options.Scoring;
  outcome.Payouts = options.Payouts;
  outcome.StateFromClock = options.StateFromClock;
  const TOddsField field = BuildOddsField();
  outcome.Scenario = ReadScenario(field, options.Conditions);
  // The entries are read against the field as it is: a what-if is a question
  // asked of the tournaments, not of the brackets filled in before it.
  std::vector<TEntry> entries;
  // Entry names and entries go into parallel vectors, so index i in outcome.Entries names
  // entries[i] and the matching standing.
  for (TNamedEntry& entry : ReadPoolEntries(options.Entries, options.PoolFiles, field)) {
    outcome.Entries.push_back(std::move(entry.Name));
    entries.push_back(entry.Entry);
  }
  outcome.Model = options.Model;
  TWhatIfOdds what_if = ScenarioOdds(field, options.Model, outcome.Scenario);
  outcome.Field = what_if.Conditioned.Field;
  TPoolRequest request;
  request.Stream.Tournaments = options.Tournaments;
  request.Stream.State = options.State;
  request.Stream.Threads = options.Threads;
  request.Stream.Progress = progress;
  request.Payouts = options.Payouts;
  const TConditionedField& conditioned = what_if.Conditioned;
  const TSlotChances chances = SlotChances(outcome.Field, what_if.Odds);
  outcome.ShowGames = options.Games;
  // The plan depends on the conditioned field, the number of paid places and --exact-limit. Its
  // Exact flag picks the branch below.
  outcome.Plan = PlanExactPool(conditioned, options.Scoring, entries, options.Payouts.size(),
                               options.ExactLimit);
  // Standings are measured on the conditioned field, because outcome.Field was replaced by the
  // what-if field above.
  for (const TEntry& entry : entries) {
    outcome.Standings.push_back(EntryStanding(outcome.Field, options.Scoring, entry));
  }
  if (outcome.Plan.Exact) {
    // The meter counts toward --sims: the exact walk's share done is told in
    // those units.
    const std::uint64_t total = outcome.Plan.Outcomes;
    // The exact walk counts outcomes, but the meter expects tournaments, so the count is rescaled.
    // For example, 250 of 1,000 outcomes with --sims 1000000 reports 250,000. The references it
    // captures are used only during the ScorePoolExactly call that follows.
    request.Stream.Progress = [&](std::uint64_t done) {
      if (progress)
        progress(static_cast<std::uint64_t>(static_cast<double>(done) / static_cast<double>(total) *
                                            static_cast<double>(options.Tournaments)));
    };
    TExactPoolResult exact =
        ScorePoolExactly(conditioned, ModelPairChances(outcome.Field, options.Model), chances,
                         options.Scoring, entries, request);
    outcome.Result = std::move(exact.Pool);
    outcome.Outcomes = exact.Outcomes;
    outcome.Eliminated = std::move(exact.Eliminated);
    outcome.Games = std::move(exact.Games);
    // The exact path returns here with the walk's own eliminations and games, and skips the bound
    // below.
    return outcome;
  }
  outcome.Result =
      ScorePool(*ModelKernel(outcome.Field, options.Model), conditioned, chances, options.Scoring,
                entries, request, ModelUpsetGains(conditioned, options.Model, options.Scoring));
  // Without every outcome, an entry is known to be out of first place when
  // another has already scored more than it can still reach.
  std::int64_t leader = 0;
  // The leader is the highest current score. With scores 40 and 55 and maximums 50 and 90, the
  // first entry is eliminated (50 < 55). An entry whose maximum equals the leader's score can
  // still tie, so it stays in.
  for (const TEntryStanding& standing : outcome.Standings)
    leader = std::max(leader, standing.Score);
  for (const TEntryStanding& standing : outcome.Standings) {
    outcome.Eliminated.push_back(standing.Max < leader);
  }
  return outcome;
}

TPoolCommand::TPoolCommand()
    : TBracketCommand({.BracketHelp = kFieldBracketHelp,
                       .Formats = FormatList(PoolFormats()),
                       .FormatHelp = "",
                       .DefaultMayBeMissing = true,
                       .EmptyFieldNote = "the entries are scored on the empty field"}) {}

void TPoolCommand::DefineOptions(CLI::App& command) {
  command
      .add_option("ENTRY", entries_,
                  "Entry files: CSV, table,slot,team_name per line (team_name may be #P for field "
                  "position P)")
      ->type_name("ENTRY...");
  // allow_extra_args(false) makes each --entries take exactly one file. TakeAll keeps every
  // repetition of the option.
  command
      .add_option("--entries", pool_files_,
                  "A pool file: CSV, entry,table,slot,team_name per line, 63 lines per entry, "
                  "shown by its name after the ENTRY files. Repeatable")
      ->type_name("FILE")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  AddBracketOption();
  AddScoringOptions(command, scoring_);
  AddConditionOptions(command, conditions_);
  AddModelOptions(command, model_);
  AddSimulationOptions(command, simulation_,
                       {.Default = 1000000, .Help = "Tournaments to simulate"});
  command
      .add_option("--payout", payouts_,
                  "Fractions of the pot paid to places 1, 2, ... (tied places share theirs)")
      ->type_name("F1,F2,...")
      ->check(ReadCheck([](const std::string& text) { ParsePayouts(text); }))
      ->capture_default_str();
  command
      .add_option("--exact-limit", exact_limit_,
                  "Score over every remaining outcome when at most G games are undecided (0: "
                  "always simulate)")
      ->type_name("G")
      ->check(CLI::Range(0, 63))
      ->capture_default_str();
  command.add_flag("--games", games_,
                   "List the next games with each entry's chance to win the pool if either "
                   "team wins (needs exact scoring)");
  AddFormatOption();
}

int TPoolCommand::Run(std::ostream& out, std::ostream& err) {
  // An empty pool is refused before any field, scenario or model work.
  if (entries_.empty() && pool_files_.empty()) {
    err << MessagePrefix("pool") << "no entries (give ENTRY files, --entries FILE or both)\n";
    return kExitBadUse;
  }
  TPoolOptions options;
  options.Entries = entries_;
  options.PoolFiles = pool_files_;
  options.Scoring = scoring_.Scoring();      // checked
  options.Payouts = ParsePayouts(payouts_);  // checked
  options.Conditions = conditions_;
  options.Tournaments = simulation_.Sims;
  options.State = simulation_.State(Command());
  options.StateFromClock = simulation_.FromClock(Command());
  options.Threads = simulation_.Threads;
  options.ExactLimit = exact_limit_;
  options.Games = games_;
  return WriteWithProgress(out, err, options.Tournaments, simulation_.ShowProgress(err),
                           PoolFormats(), [&](const std::function<void(std::uint64_t)>& progress) {
                             options.Model = model_.Model();
                             return ComputePool(options, Bracket(), progress);
                           });
}

}  // namespace quintrel::sim_tool
