// The odds as one JSON object: how they were made, and per entrant its record,
// its decided slot and its chances (with standard errors when simulated).
#include <nlohmann/json.hpp>

#include "data/cp1252.h"
#include "data/regions.h"
#include "odds_formats.h"

namespace quintrel::sim_tool {

namespace {

// Keys keep the order they are written in.
using TJson = nlohmann::ordered_json;

TJson SlotJson(const TTableSlot& slot) {
  return TJson{{"table", TableName(slot.Table)}, {"slot", slot.Slot}};
}

}  // namespace

void WriteOddsJson(std::ostream& out, const TOddsOutcome& outcome) {
  const std::optional<TSimulatedOdds>& sim = outcome.Simulated;
  TJson report;
  report["method"] = sim ? "simulated" : "exact";
  report["N"] = sim ? TJson(sim->Tournaments) : TJson(nullptr);
  report["S"] = sim ? TJson(sim->State) : TJson(nullptr);
  report["bracket"] = outcome.BracketLoaded ? TJson(outcome.BracketPath) : TJson(nullptr);
  TJson tables = TJson::array();
  for (int t = 0; t < kOddsTables; ++t) tables.push_back(TableName(kLevelTable[t + 1]));
  report["tables"] = tables;

  TJson entrants = TJson::array();
  for (std::size_t e = 0; e < outcome.Field.Entrants.size(); ++e) {
    const TOddsEntrant& entrant = outcome.Field.Entrants[e];
    TJson item;
    item["name"] = Utf8OfBytes(NameOf(entrant.Record));
    item["region"] = RegionName(entrant.Region);
    item["slot"] = entrant.TeamSlot > 0 ? SlotJson({TTableId::Teams, entrant.TeamSlot})
                                        : SlotJson(*entrant.Decided);
    item["record"] = TJson{{"rank", entrant.Record.Rank},
                           {"wins", entrant.Record.Wins},
                           {"losses", entrant.Record.Losses}};
    item["decided"] = entrant.Decided ? SlotJson(*entrant.Decided) : TJson(nullptr);
    TJson reach = TJson::object();
    TJson error = TJson::object();
    for (int t = 0; t < kOddsTables; ++t) {
      const std::string table(TableName(kLevelTable[t + 1]));
      reach[table] = outcome.Odds.Reach[e][t];
      if (sim) error[table] = sim->StandardError(e, t);
    }
    item["reach"] = reach;
    if (sim) item["standard_error"] = error;
    entrants.push_back(std::move(item));
  }
  report["entrants"] = std::move(entrants);
  // Text that is not UTF-8 (only the path can be) shows U+FFFD.
  out << report.dump(-1, ' ', false, TJson::error_handler_t::replace) << "\n";
}

}  // namespace quintrel::sim_tool
