#include "pool_formats.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "odds/odds_csv.h"
#include "scenario_text.h"
#include "shown_text.h"
#include "text_table.h"

namespace quintrel::sim_tool {

namespace {

using TJson = nlohmann::ordered_json;

constexpr TPoolFormat kPoolFormats[] = {
    {"text", WritePoolText},
    {"csv", WritePoolCsv},
    {"json", WritePoolJson},
};

std::string PayoutsText(const std::vector<double>& payouts) {
  std::string text;
  for (const double payout : payouts) text += (text.empty() ? "" : ",") + SignificantText(payout);
  return text;
}

}  // namespace

std::span<const TPoolFormat> PoolFormats() { return kPoolFormats; }

void WritePoolText(std::ostream& out, const TPoolOutcome& outcome) {
  const TPoolResult& result = outcome.Result;
  out << ScenarioLine(outcome.Field, outcome.Scenario);
  out << "Pool of " << outcome.Entries.size() << " entries over " << result.Counted
      << " tournaments"
      << (result.Counted != result.Tournaments
              ? " (of " + std::to_string(result.Tournaments) + ", those in which every --out held)"
              : std::string())
      << " of "
      << (outcome.BracketLoaded ? "the field in " + EscapedText(outcome.BracketPath)
                                : std::string("an empty field (no bracket file)"))
      << ", scoring " << ScoringText(outcome.Scoring) << ", payouts "
      << PayoutsText(outcome.Payouts) << ":\n";
  out << ModelLine(outcome.Model);
  std::size_t width = 5;
  for (const std::string& entry : outcome.Entries) {
    width = std::max(width, TextWidth(EscapedText(entry)));
  }
  const TColumn columns[] = {{width, TAlign::Left}, {13, TAlign::Right}, {9, TAlign::Right},
                             {7, TAlign::Right},    {9, TAlign::Right},  {8, TAlign::Right},
                             {8, TAlign::Right}};
  const std::string header[] = {"Entry", "Expected", "Win %", "+-", "Payout", "Median", "P90"};
  out << TableRow(columns, header) << "\n";
  for (std::size_t e = 0; e < outcome.Entries.size(); ++e) {
    const TPoolStanding& s = result.Standings[e];
    const std::string cells[] = {
        EscapedText(outcome.Entries[e]), FixedText(s.ExpectedScore, 3),
        FixedText(s.WinChance * 100, 2), FixedText(s.WinStandardError * 100, 2),
        FixedText(s.ExpectedPayout, 4),  std::to_string(s.MedianScore),
        std::to_string(s.P90Score)};
    out << TableRow(columns, cells) << "\n";
  }
  out << "\nExpected: the exact expected score. Win %: the chance of the highest score (k entries "
         "tied for first\nshare the win), +- its standard error. Payout: the expected share of the "
         "pot (tied places\nshare their payouts). Median, P90: half, nine in ten tournaments end "
         "at or below this score.\nState "
      << result.State << (outcome.StateFromClock ? " (from the clock)" : "") << ": --sims "
      << result.Tournaments << " --state " << result.State
      << " gives these numbers again, on any number of threads.\n";
}

void WritePoolCsv(std::ostream& out, const TPoolOutcome& outcome) {
  out << "entry,expected_score,win_chance,expected_payout,median_score,p90_score,model\n";
  for (std::size_t e = 0; e < outcome.Entries.size(); ++e) {
    const TPoolStanding& s = outcome.Result.Standings[e];
    out << CsvField(outcome.Entries[e]) << ',' << CsvFraction(s.ExpectedScore) << ','
        << CsvFraction(s.WinChance) << ',' << CsvFraction(s.ExpectedPayout) << ',' << s.MedianScore
        << ',' << s.P90Score << ',' << ModelName(outcome.Model.Kind) << '\n';
  }
}

void WritePoolJson(std::ostream& out, const TPoolOutcome& outcome) {
  const TPoolResult& result = outcome.Result;
  TJson report;
  report["bracket"] = outcome.BracketLoaded ? TJson(outcome.BracketPath) : TJson(nullptr);
  report["model"] = ModelJson(outcome.Model);
  report["N"] = result.Tournaments;
  report["S"] = result.State;
  report["counted"] = result.Counted;
  report["conditions"] = ConditionsJson(outcome.Field, outcome.Scenario);
  report["condition_chance"] = outcome.Scenario.Chance;
  TJson points = TJson::array();
  for (const std::int64_t p : outcome.Scoring.Points) points.push_back(p);
  report["scoring"] = TJson{{"points", points}, {"rank_bonus", outcome.Scoring.RankBonus}};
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
                            {"p90_score", s.P90Score}});
  }
  report["entries"] = std::move(entries);
  report["worker_seconds"] =
      TJson{{"simulate", result.SimulateSeconds}, {"score", result.ScoreSeconds}};
  out << report.dump(-1, ' ', false, TJson::error_handler_t::replace) << "\n";
}

}  // namespace quintrel::sim_tool
