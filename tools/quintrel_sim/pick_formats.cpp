/*
 * Writes a finished pick in one of three formats, listed in a table that PickFormats returns with
 * text first. Each writer reads only the TPickOutcome. Text prints levels 1 to 4 region by region,
 * then the finalists (level 5, two slots) and the champion (level 6, one slot), the scores, any
 * forced picks and, only when Pool is set, the pool search. CSV is handed whole to EntryCsv. JSON
 * builds one object and writes it on a single line.
 */
#include "pick_formats.h"

#include <string>

#include "data/cp1252.h"
#include "data/numbers.h"
#include "data/regions.h"
#include "json_line.h"
#include "pool/entry_file.h"
#include "scenario_text.h"
#include "shown_text.h"
#include "text_table.h"

namespace quintrel::sim_tool {

namespace {

std::string Percent(double p) { return PercentText(p) + "%"; }

// The entry stores an origin for each slot, not a team; PickedEntrant turns that origin at this
// level into an index into the field's entrants, whose record supplies the name.
std::string PickName(const TPickOutcome& outcome, int level, int slot) {
  const int origin = outcome.Entry.At(level, slot);
  return ShownName(
      NameOf(outcome.Field.Entrants[PickedEntrant(outcome.Field, level, origin)].Record));
}

// One line of picks: "  Last16     A, B, C, D".
void WritePickLine(std::ostream& out, const TPickOutcome& outcome, const std::string& label,
                   int level, int first, int count) {
  // The label is padded to 12 columns and followed by one space, so each line's names start in the
  // same column. Slots are 0-based here.
  std::string line = Padded(label, 12, TAlign::Left) + " ";
  for (int slot = first; slot < first + count; ++slot) {
    // Each slot after the first is preceded by ", ". For example, slots 4 to 7 give "A, B, C, D".
    line += (slot > first ? ", " : "") + PickName(outcome, level, slot);
  }
  out << line << "\n";
}

TJson ChanceJson(const TCandidateChance& chance) {
  return TJson{{"win_chance", chance.WinChance},
               {"standard_error", chance.WinStandardError},
               {"expected_score", chance.ExpectedScore}};
}

void WritePickText(std::ostream& out, const TPickOutcome& outcome) {
  const std::string source = outcome.BracketLoaded
                                 ? "the field in " + EscapedText(outcome.BracketPath)
                                 : "an empty field (no bracket file)";
  out << ScenarioLine(outcome.Field, outcome.Scenario);
  out << (outcome.Pool ? "The bracket most likely to win the pool" : "The best bracket") << " for "
      << source << ", scoring " << ScoringText(outcome.Scoring) << ":\n";
  out << ModelLine(outcome.Model);
  // Levels 1 to 4 are split by region. RegionSlots reports a 1-based First, so First - 1 turns it
  // into the entry's 0-based slot.
  for (int region = 1; region <= kRegionCount; ++region) {
    out << RegionName(region) << "\n";
    for (int level = 1; level <= 4; ++level) {
      const TSlotRange slots = RegionSlots(kLevelTable[level], region);
      WritePickLine(out, outcome, "  " + std::string(TableName(kLevelTable[level])), level,
                    slots.First - 1, slots.Count());
    }
  }
  // The last two levels span the whole bracket rather than a region, so they are written once with
  // fixed slots: two finalists from slot 0, and one champion at slot 0.
  WritePickLine(out, outcome, "Finalists", 5, 0, 2);
  WritePickLine(out, outcome, "Champion", 6, 0, 1);
  out << "\nExpected score: " << SignificantText(outcome.ExpectedScore)
      << " (picking the lower rank in every game: " << SignificantText(outcome.LowerRankScore)
      << ").\n";
  // This part is printed only when --force picks were given. The lost win chance is added only
  // with a pool search, the one case where it is measured.
  if (!outcome.Forced.empty()) {
    out << "Forced picks: ";
    for (std::size_t i = 0; i < outcome.Forced.size(); ++i) {
      out << (i > 0 ? ", " : "") << EscapedText(outcome.Forced[i]);
    }
    out << "; they give up " << SignificantText(outcome.GivenUpScore) << " points of expected score"
        << (outcome.Pool ? " and " + Percent(outcome.GivenUpWinChance) + " of win chance" : "")
        << " against the best bracket without them.\n";
  }
  // Without --pool-size there is no search to report, so the text ends after the scores.
  if (!outcome.Pool) return;
  const TPoolSearch& pool = *outcome.Pool;
  const TPoolPick& pick = pool.Pick;
  // OpponentSource is either the word "model" or the pick-rate file as typed; only the file is
  // named in the text. The opponents' state is printed apart from the tournaments' state because
  // the two are separate streams.
  out << "Against " << pool.Opponents << " opponents ("
      << (pool.OpponentSource == "model"
              ? std::string("brackets of the model")
              : "brackets drawn from the pick rates in " + EscapedText(pool.OpponentSource))
      << ", from state " << pool.OpponentState << ") over " << pick.Counted
      << " tournaments from state " << pool.State << (pool.StateFromClock ? " (the clock)" : "")
      << ":\n  this bracket wins " << Percent(pick.Best.WinChance) << " +- "
      << Percent(pick.Best.WinStandardError) << "\n  the expected-score bracket ("
      << SignificantText(pick.ExpectedBest.ExpectedScore) << ") wins "
      << Percent(pick.ExpectedBest.WinChance) << " +- "
      << Percent(pick.ExpectedBest.WinStandardError) << "\n  (" << pick.Candidates
      << " candidate brackets compared on the same tournaments; ties for first shared)\n";
}

void WritePickCsv(std::ostream& out, const TPickOutcome& outcome) {
  out << EntryCsv(outcome.Field, outcome.Entry, outcome.Chances, outcome.Scoring,
                  ModelName(outcome.Model.Kind), outcome.UpsetGains);
}

void WritePickJson(std::ostream& out, const TPickOutcome& outcome) {
  TJson report;
  // A null "bracket" marks the empty field, so readers can tell it from a loaded file without
  // checking a flag.
  report["bracket"] = outcome.BracketLoaded ? TJson(outcome.BracketPath) : TJson(nullptr);
  report["model"] = ModelJson(outcome.Model);
  report["scoring"] = ScoringJson(outcome.Scoring);
  report["conditions"] = ConditionsJson(outcome.Field, outcome.Scenario);
  report["condition_chance"] = outcome.Scenario.Chance;
  report["expected_score"] = outcome.ExpectedScore;
  report["lower_rank_score"] = outcome.LowerRankScore;
  TJson picks = TJson::array();
  // The loop walks every pick in entry order. PickSlotOf gives each pick's level and 0-based slot,
  // and the origin indexes Chances, Values and Occupant at that level.
  for (int pick = 0; pick < kPicks; ++pick) {
    const auto [level, slot] = PickSlotOf(pick);
    const int origin = outcome.Entry.Origin[pick];
    const TOddsEntrant& entrant =
        outcome.Field.Entrants[PickedEntrant(outcome.Field, level, origin)];
    const double chance = outcome.Chances[level][origin];
    // The slot is written 1-based to match the CSV entry files. The team name's bytes are
    // converted to UTF-8 because JSON text must be UTF-8.
    picks.push_back(TJson{{"table", TableName(kLevelTable[level])},
                          {"slot", slot + 1},
                          {"team_name", Utf8OfBytes(NameOf(entrant.Record))},
                          {"team_region", RegionName(entrant.Region)},
                          {"team_rank", outcome.Field.Occupant[level][origin].Rank},
                          {"chance", chance},
                          {"points", outcome.Values[level][origin]}});
  }
  report["picks"] = std::move(picks);
  if (!outcome.Forced.empty()) {
    report["forced"] = outcome.Forced;
    report["given_up"] = TJson{{"expected_score", outcome.GivenUpScore}};
    // Win chance is given up only against a pool search, so it is written only when one ran.
    if (outcome.Pool) report["given_up"]["win_chance"] = outcome.GivenUpWinChance;
  }
  if (outcome.Pool) {
    const TPoolSearch& pool = *outcome.Pool;
    // The keys "N" and "S" echo the option letters the text output uses for the tournament count
    // and state.
    report["pool"] = TJson{{"opponents", pool.Opponents},
                           {"opponent_source", pool.OpponentSource},
                           {"opponent_state", pool.OpponentState},
                           {"N", pool.Tournaments},
                           {"S", pool.State},
                           {"counted", pool.Pick.Counted},
                           {"candidates", pool.Pick.Candidates},
                           {"chosen", ChanceJson(pool.Pick.Best)},
                           {"expected_score_bracket", ChanceJson(pool.Pick.ExpectedBest)}};
  }
  WriteJsonLine(out, report);
}

// The order matters: the first format is the default for --format.
constexpr TPickFormat kPickFormats[] = {
    {"text", WritePickText}, {"csv", WritePickCsv}, {"json", WritePickJson}};

}  // namespace

std::span<const TPickFormat> PickFormats() { return kPickFormats; }

}  // namespace quintrel::sim_tool
