/*
 * Turns a finished pool outcome into one of three reports: an aligned text table, CSV rows or one
 * JSON line, each writer reading only the TPoolOutcome. The text and JSON writers add per-game
 * detail when --games was set. The per-entry needs appear only for an exact plan. The helpers
 * Swing and Needs rank games, and each entry's wanted results, by how far one game's result moves
 * a Win chance. Names reach the text table through EscapedText, and reach CSV through CsvField.
 * PoolFormats hands out the writers with text first.
 */
#include "pool_formats.h"

#include <algorithm>
#include <string>

#include "json_line.h"
#include "odds/odds_csv.h"
#include "scenario_text.h"
#include "shown_text.h"
#include "sim/vocabulary.h"
#include "text_table.h"

namespace quintrel::sim_tool {

namespace {

// Joins the fractions with commas, testing for empty text so that no comma comes before the first;
// an empty list gives an empty string.
std::string PayoutsText(const std::vector<double>& payouts) {
  std::string text;
  for (const double payout : payouts) text += (text.empty() ? "" : ",") + SignificantText(payout);
  return text;
}

// The team of a game's side, as outputs name it.
std::string SideName(const TOddsField& field, const TPoolGame& game, int side) {
  // A game at Level L looks its side up in row L - 1 of EntrantOf, so Level counts from 1 here;
  // Origin[side] picks the entrant position in that row.
  const int origin = game.Origin[side];
  return ShownName(NameOf(field.Entrants[field.EntrantOf[game.Level - 1][origin]].Record));
}

// The table and slot of the game, in the form the tables print.
std::string GameSlotText(const TPoolGame& game) {
  return FormatTableSlot(LevelSlot(game.Level, game.Slot));
}

// How far the game moves the entries' chances: the largest change of one.
double Swing(const TPoolGame& game) {
  // Starts at 0, so a game that leaves every entry's chance unchanged has swing 0 and sorts last.
  // For example, one entry going from 0.20 to 0.50 and another from 0.10 to 0.05 gives a swing of
  // 0.30.
  double swing = 0;
  for (const auto& win_if : game.WinIf) swing = std::max(swing, std::abs(win_if[0] - win_if[1]));
  return swing;
}

// What an entry needs of a game: the side whose win raises its chance, and
// by how much; no side when the game leaves it as it is.
struct TNeed {
  // Points into outcome.Games, so a TNeed is usable only while that outcome lives.
  const TPoolGame* Game;
  // 0 or 1: the index into the game's WinIf and Origin.
  int Side;
  // A fraction of 1; the writers print it times 100.
  double Gain;
};

// For each game, compares the entry's chance if side 0 wins with its chance if side 1 wins.
// Differences within 1e-12 count as no change, so rounding noise lists no game. After that filter
// the two chances cannot tie, so the larger one picks the side. WinIf {0.40, 0.25} gives side 0
// with gain 0.15. The stable sort keeps games of equal gain in outcome.Games order.
std::vector<TNeed> Needs(const TPoolOutcome& outcome, std::size_t entry) {
  std::vector<TNeed> needs;
  for (const TPoolGame& game : outcome.Games) {
    const double a = game.WinIf[entry][0], b = game.WinIf[entry][1];
    if (std::abs(a - b) <= 1e-12) continue;
    needs.push_back({&game, a > b ? 0 : 1, std::abs(a - b)});
  }
  std::stable_sort(needs.begin(), needs.end(),
                   [](const TNeed& x, const TNeed& y) { return x.Gain > y.Gain; });
  return needs;
}

// Feeds the CSV method column and the JSON "method" field.
std::string MethodName(const TPoolOutcome& outcome) {
  return outcome.Plan.Exact ? "exact" : "simulated";
}

// A simulated plan gets no per-game table, only the plan's reason. An exact plan with no games
// gets a single line.
void WriteGamesText(std::ostream& out, const TPoolOutcome& outcome) {
  if (!outcome.Plan.Exact) {
    out << "\nThe next games: not listed, since the pool was simulated (" << outcome.Plan.Reason
        << ").\n";
    return;
  }
  if (outcome.Games.empty()) {
    out << "\nThe next games: none (no undecided game has both its teams).\n";
    return;
  }
  // Sorts pointers, so outcome.Games keeps its order for the Needs section and JSON. The sort is
  // stable, so games of equal swing stay in their given order. Swing is recomputed in each
  // comparison.
  std::vector<const TPoolGame*> order;
  for (const TPoolGame& game : outcome.Games) order.push_back(&game);
  std::stable_sort(order.begin(), order.end(),
                   [](const TPoolGame* a, const TPoolGame* b) { return Swing(*a) > Swing(*b); });
  out << "\nThe next games, those that move the entries' chances most first (Win % if either team "
         "wins):\n";
  // At least 5, the width of "Entry", else the widest escaped name; the columns below add 2 for
  // the two-space indent.
  std::size_t width = 5;
  for (const std::string& entry : outcome.Entries)
    width = std::max(width, TextWidth(EscapedText(entry)));
  for (const TPoolGame* game : order) {
    const std::string a = SideName(outcome.Field, *game, 0), b = SideName(outcome.Field, *game, 1);
    out << GameSlotText(*game) << ": " << EscapedText(a) << " "
        << FixedText(game->Chance[0] * 100, 2) << "%, " << EscapedText(b) << " "
        << FixedText(game->Chance[1] * 100, 2) << "%\n";
    const std::string if_a = "if " + EscapedText(a), if_b = "if " + EscapedText(b);
    // Each "if" column is at least 6 wide, enough for "100.00", plus a gap of 2.
    const TColumn columns[] = {{width + 2, TAlign::Left},
                               {std::max<std::size_t>(TextWidth(if_a), 6) + 2, TAlign::Right},
                               {std::max<std::size_t>(TextWidth(if_b), 6) + 2, TAlign::Right}};
    const std::string header[] = {"  Entry", if_a, if_b};
    out << TableRow(columns, header) << "\n";
    for (std::size_t e = 0; e < outcome.Entries.size(); ++e) {
      const std::string cells[] = {"  " + EscapedText(outcome.Entries[e]),
                                   FixedText(game->WinIf[e][0] * 100, 2),
                                   FixedText(game->WinIf[e][1] * 100, 2)};
      out << TableRow(columns, cells) << "\n";
    }
  }
  out << "\nNeeds (the result of each next game that raises the entry's Win %, by how many "
         "points, biggest first):\n";
  // Every entry gets a line, including those that no game moves.
  for (std::size_t e = 0; e < outcome.Entries.size(); ++e) {
    out << EscapedText(outcome.Entries[e]) << ":";
    const std::vector<TNeed> needs = Needs(outcome, e);
    if (needs.empty()) out << " nothing (no next game changes its chance)";
    for (std::size_t i = 0; i < needs.size(); ++i) {
      out << (i == 0 ? " " : ", ")
          << EscapedText(SideName(outcome.Field, *needs[i].Game, needs[i].Side)) << " ("
          << GameSlotText(*needs[i].Game) << ", +" << FixedText(needs[i].Gain * 100, 2) << ")";
    }
    out << "\n";
  }
}

// Prints the scenario line, then a sentence naming the method, the count and the field, then the
// model line, the table and the legend. The game tables come last, only with --games.
void WritePoolText(std::ostream& out, const TPoolOutcome& outcome) {
  const TPoolResult& result = outcome.Result;
  out << ScenarioLine(outcome.Field, outcome.Scenario);
  out << "Pool of " << outcome.Entries.size() << " entries ";
  if (outcome.Plan.Exact) {
    out << "exact over " << outcome.Outcomes << " outcomes";
  } else {
    // When an --out dropped tournaments, both counts show, e.g. "over 412000 tournaments (of
    // 1000000, ...)".
    out << "over " << result.Counted << " tournaments"
        << (result.Counted != result.Tournaments ? " (of " + std::to_string(result.Tournaments) +
                                                       ", those in which every --out held)"
                                                 : std::string());
  }
  out << " of "
      << (outcome.BracketLoaded ? "the field in " + EscapedText(outcome.BracketPath)
                                : std::string("an empty field (no bracket file)"))
      << ", scoring " << ScoringText(outcome.Scoring) << ", payouts "
      << PayoutsText(outcome.Payouts) << ":\n";
  out << ModelLine(outcome.Model);
  std::size_t width = 5;
  for (const std::string& entry : outcome.Entries) {
    width = std::max(width, TextWidth(EscapedText(entry)));
  }
  // Ten columns in the header's order; only the first width depends on the names.
  const TColumn columns[] = {{width, TAlign::Left}, {7, TAlign::Right}, {7, TAlign::Right},
                             {13, TAlign::Right},   {9, TAlign::Right}, {7, TAlign::Right},
                             {9, TAlign::Right},    {8, TAlign::Right}, {8, TAlign::Right},
                             {11, TAlign::Right}};
  const std::string header[] = {"Entry", "Score",  "Max",    "Expected", "Win %",
                                "+-",    "Payout", "Median", "P90",      "Eliminated"};
  out << TableRow(columns, header) << "\n";
  for (std::size_t e = 0; e < outcome.Entries.size(); ++e) {
    // result.Standings holds the pool figures and outcome.Standings holds the score so far and the
    // max; both are indexed by the entry's position, as outcome.Entries is. "+-" prints "-" when
    // exact, since no sampling is involved.
    const TPoolStanding& s = result.Standings[e];
    const std::string cells[] = {EscapedText(outcome.Entries[e]),
                                 std::to_string(outcome.Standings[e].Score),
                                 std::to_string(outcome.Standings[e].Max),
                                 FixedText(s.ExpectedScore, 3),
                                 FixedText(s.WinChance * 100, 2),
                                 outcome.Plan.Exact ? "-" : FixedText(s.WinStandardError * 100, 2),
                                 FixedText(s.ExpectedPayout, 4),
                                 std::to_string(s.MedianScore),
                                 std::to_string(s.P90Score),
                                 outcome.Eliminated[e] ? "yes" : "no"};
    out << TableRow(columns, cells) << "\n";
  }
  // The legend says "outcomes" or "tournaments" to match the method.
  out << "\nScore: the points already won; Max: the most still possible. Expected: the exact "
         "expected score.\nWin %: the chance of the highest score (k entries tied for first share "
         "the win), +- its\nstandard error. Payout: the expected share of the pot (tied places "
         "share their payouts).\nMedian, P90: half, nine in ten "
      << (outcome.Plan.Exact ? "outcomes" : "tournaments")
      << " end at or below this score. Eliminated: no remaining\noutcome puts the entry first";
  if (outcome.Plan.Exact) {
    out << ".\nEvery remaining outcome was counted, weighted by its chance under the model.\n";
  } else {
    // The simulated legend prints the state and the tournament count, so the same numbers can be
    // asked for again with --sims and --state.
    out << " (without exact scoring: another entry has already scored more than it can "
           "reach).\nSimulated: "
        << outcome.Plan.Reason << ". State " << result.State
        << (outcome.StateFromClock ? " (from the clock)" : "") << ": --sims " << result.Tournaments
        << " --state " << result.State << " gives these numbers again, on any number of threads.\n";
  }
  if (outcome.ShowGames) WriteGamesText(out, outcome);
}

// One row per entry. The fractions go through CsvField and CsvFraction and Eliminated prints as
// true/false. Method and model repeat on every row.
void WritePoolCsv(std::ostream& out, const TPoolOutcome& outcome) {
  // The model stays the last column, as in every CSV the tool writes.
  out << "entry,expected_score,win_chance,expected_payout,median_score,p90_score,score,max_score,"
         "eliminated,method,model\n";
  for (std::size_t e = 0; e < outcome.Entries.size(); ++e) {
    const TPoolStanding& s = outcome.Result.Standings[e];
    out << CsvField(outcome.Entries[e]) << ',' << CsvFraction(s.ExpectedScore) << ','
        << CsvFraction(s.WinChance) << ',' << CsvFraction(s.ExpectedPayout) << ',' << s.MedianScore
        << ',' << s.P90Score << ',' << outcome.Standings[e].Score << ',' << outcome.Standings[e].Max
        << ',' << (outcome.Eliminated[e] ? "true" : "false") << ',' << MethodName(outcome) << ','
        << ModelName(outcome.Model.Kind) << '\n';
  }
}

// Fields that apply to one method only are written as null rather than left out: "outcomes" for a
// simulated plan, "N" and "S" for an exact one. "simulated_because" is present only when
// simulated.
void WritePoolJson(std::ostream& out, const TPoolOutcome& outcome) {
  const TPoolResult& result = outcome.Result;
  TJson report;
  report["bracket"] = outcome.BracketLoaded ? TJson(outcome.BracketPath) : TJson(nullptr);
  report["model"] = ModelJson(outcome.Model);
  report["method"] = MethodName(outcome);
  report["outcomes"] = outcome.Plan.Exact ? TJson(outcome.Outcomes) : TJson(nullptr);
  if (!outcome.Plan.Exact) report["simulated_because"] = outcome.Plan.Reason;
  report["N"] = outcome.Plan.Exact ? TJson(nullptr) : TJson(result.Tournaments);
  report["S"] = outcome.Plan.Exact ? TJson(nullptr) : TJson(result.State);
  report["counted"] = result.Counted;
  report["conditions"] = ConditionsJson(outcome.Field, outcome.Scenario);
  report["condition_chance"] = outcome.Scenario.Chance;
  report["scoring"] = ScoringJson(outcome.Scoring);
  report["payouts"] = outcome.Payouts;
  TJson entries = TJson::array();
  for (std::size_t e = 0; e < outcome.Entries.size(); ++e) {
    const TPoolStanding& s = result.Standings[e];
    entries.push_back(TJson{{"entry", outcome.Entries[e]},
                            {"expected_score", s.ExpectedScore},
                            {"win_chance", s.WinChance},
                            {"win_standard_error", s.WinStandardError},
                            {"expected_payout", s.ExpectedPayout},
                            {"median_score", s.MedianScore},
                            {"p90_score", s.P90Score},
                            {"score", outcome.Standings[e].Score},
                            {"max_score", outcome.Standings[e].Max},
                            {"eliminated", static_cast<bool>(outcome.Eliminated[e])}});
    // Needs are added per entry only with --games on an exact plan, the same condition as in the
    // text report.
    if (outcome.ShowGames && outcome.Plan.Exact) {
      TJson needs = TJson::array();
      for (const TNeed& need : Needs(outcome, e)) {
        const TTableSlot slot = LevelSlot(need.Game->Level, need.Game->Slot);
        needs.push_back(TJson{{"table", std::string(TableName(slot.Table))},
                              {"slot", slot.Slot},
                              {"team", SideName(outcome.Field, *need.Game, need.Side)},
                              {"gain", need.Gain}});
      }
      entries.back()["needs"] = std::move(needs);
    }
  }
  report["entries"] = std::move(entries);
  // The games array is written whenever --games was given. Its "if_a" and "if_b" are WinIf[e][0]
  // and [1], in the order of "teams".
  if (outcome.ShowGames) {
    TJson games = TJson::array();
    for (const TPoolGame& game : outcome.Games) {
      const TTableSlot slot = LevelSlot(game.Level, game.Slot);
      TJson win_if = TJson::array();
      for (std::size_t e = 0; e < outcome.Entries.size(); ++e) {
        win_if.push_back(TJson{
            {"entry", outcome.Entries[e]}, {"if_a", game.WinIf[e][0]}, {"if_b", game.WinIf[e][1]}});
      }
      games.push_back(
          TJson{{"table", std::string(TableName(slot.Table))},
                {"slot", slot.Slot},
                {"teams", {SideName(outcome.Field, game, 0), SideName(outcome.Field, game, 1)}},
                {"chances", {game.Chance[0], game.Chance[1]}},
                {"win_if", std::move(win_if)}});
    }
    report["games"] = std::move(games);
  }
  // The workers' simulate and score times, taken from the result.
  report["worker_seconds"] =
      TJson{{"simulate", result.SimulateSeconds}, {"score", result.ScoreSeconds}};
  WriteJsonLine(out, report);
}

// Text comes first; csv and json follow.
constexpr TPoolFormat kPoolFormats[] = {
    {"text", WritePoolText}, {"csv", WritePoolCsv}, {"json", WritePoolJson}};

}  // namespace

// A span over a static array, so it stays valid for the whole program.
std::span<const TPoolFormat> PoolFormats() { return kPoolFormats; }

}  // namespace quintrel::sim_tool
