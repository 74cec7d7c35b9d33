/*
 * Builds the --json report of a run as an ordered JSON object. It holds each table's team records
 * under the table's name, then the shown slot reports, with the run's state, seed text, later
 * state and error ahead of them. Every byte text passes through Latin1ToUtf8 before it goes into
 * the JSON.
 */
#include "json_report.h"

#include <nlohmann/json.hpp>

#include "data/team.h"
#include "latin1.h"

namespace quintrel::sim_tool {

namespace {

// Keys keep the order they are written in.
using TJson = nlohmann::ordered_json;

// Converts the name from Latin-1 so the dump gets valid UTF-8.
TJson RecordJson(const TTeam& team) {
  return TJson{{"name", Latin1ToUtf8(NameOf(team))},
               {"rank", team.Rank},
               {"wins", team.Wins},
               {"losses", team.Losses}};
}

}  // namespace

std::string JsonReport(const TRunOutcome& outcome) {
  TJson tables = TJson::object();
  // Iterates kAllTables so every table gets a key, an empty array when it has no records.
  for (const TTableId table : kAllTables) {
    TJson records = TJson::array();
    for (const TTeam& team : outcome.Tables.Records(table)) records.push_back(RecordJson(team));
    tables[std::string(TableName(table))] = std::move(records);
  }
  TJson shown = TJson::array();
  for (const TSlotReport& report : outcome.Shown) {
    shown.push_back(TJson{{"table", TableName(report.Table)},
                          {"slot", report.Slot},
                          {"name", Latin1ToUtf8(report.Name)}});
  }
  TJson report;
  report["state"] = outcome.State;
  report["seed_text"] = Latin1ToUtf8(outcome.SeedText);
  report["state_after"] = outcome.StateAfter;
  // A missing error becomes JSON null rather than an absent key, so every run has the same keys.
  report["error"] = outcome.Error ? TJson(*outcome.Error) : TJson(nullptr);
  report["tables"] = std::move(tables);
  report["shown"] = std::move(shown);
  // Default dump: compact, with no trailing newline (WriteJson adds one).
  return report.dump();
}

}  // namespace quintrel::sim_tool
