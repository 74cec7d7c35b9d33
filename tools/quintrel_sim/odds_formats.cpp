/*
 * Writes the odds command's outcome as text, CSV or JSON. kOddsFormats pairs each --format name
 * with its writer, text first as the default, and OddsFormats exposes that table. Each writer
 * reads only the TOddsOutcome: the field's entrants, their reach chances per odds table and, when
 * simulated, the counts behind them. The text writer sorts entrants by their chance in the last
 * table, while the JSON writer keeps field order.
 */
#include "odds_formats.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "data/cp1252.h"
#include "data/numbers.h"
#include "data/regions.h"
#include "json_line.h"
#include "odds/odds_csv.h"
#include "scenario_text.h"
#include "shown_text.h"
#include "text_table.h"

namespace quintrel::sim_tool {

namespace {

// Keys keep the order they are written in.
// The text's columns: region, rank, team, then one per odds table; the
// decided slot follows unpadded.
std::vector<TColumn> OddsColumns() {
  // Region is 9 wide, rank is 5 wide and right-aligned, and team is as wide as a name can be.
  std::vector<TColumn> columns = {
      {9, TAlign::Left}, {5, TAlign::Right}, {kNameCapacity, TAlign::Left, 2}};
  // Appends kOddsTables copies of a 10-wide right-aligned column, one per odds table.
  columns.insert(columns.end(), kOddsTables, TColumn{10, TAlign::Right});
  return columns;
}

TJson SlotJson(const TTableSlot& slot) {
  return TJson{{"table", TableName(slot.Table)}, {"slot", slot.Slot}};
}

void WriteOddsText(std::ostream& out, const TOddsOutcome& outcome) {
  const TOddsField& field = outcome.Field;
  // The path is escaped, as a file name may hold any bytes.
  const std::string source = outcome.BracketLoaded
                                 ? "the field in " + EscapedText(outcome.BracketPath)
                                 : "an empty field (no bracket file)";
  out << ScenarioLine(field, outcome.Scenario);
  if (outcome.Simulated) {
    const TSimulatedOdds& sim = *outcome.Simulated;
    out << "Simulated odds of " << source << ", " << sim.Tournaments << " tournaments";
    // Counted falls short of Tournaments when --out conditions dropped some tournaments; for
    // example, 1000 tournaments with 640 counted prints both numbers.
    if (sim.Counted != sim.Tournaments) {
      out << " (" << sim.Counted << " counted, those in which every --out held)";
    }
    out << ":\n";
  } else {
    out << "Exact odds of " << source << ":\n";
  }
  out << ModelLine(outcome.Model);

  const std::vector<TColumn> columns = OddsColumns();
  std::vector<std::string> cells = {"Region", "Rank", "Team"};
  // The headers skip kLevelTable[0]: odds column t is table t+1, matching Reach[e][t].
  for (int t = 0; t < kOddsTables; ++t) cells.emplace_back(TableName(kLevelTable[t + 1]));
  out << TableRow(columns, cells) << "  Decided\n";

  // Sorts indexes rather than entrants, so Reach rows stay aligned with Field.Entrants. The sort
  // is stable, so ties keep field order, and it runs descending on the last table's chance.
  std::vector<std::size_t> order(field.Entrants.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return outcome.Odds.Reach[a][kOddsTables - 1] > outcome.Odds.Reach[b][kOddsTables - 1];
  });
  for (const std::size_t e : order) {
    const TOddsEntrant& entrant = field.Entrants[e];
    cells = {std::string(RegionName(entrant.Region)), FormatInt(entrant.Record.Rank),
             ShownName(NameOf(entrant.Record))};
    for (int t = 0; t < kOddsTables; ++t) cells.push_back(PercentText(outcome.Odds.Reach[e][t]));
    out << TableRow(columns, cells);
    // Only decided entrants get the extra cell, unpadded after two spaces; a TeamSlot of 0 also
    // appends a note.
    if (entrant.Decided) {
      out << "  " << TableName(entrant.Decided->Table) << " " << entrant.Decided->Slot
          << (entrant.TeamSlot == 0 ? " (not a team of the field)" : "");
    }
    out << "\n";
  }

  out << "\nEach column: the chance, in percent, of holding a slot of that table when the Run "
         "ends.\nA decided slot (Wins not 0 in the file) holds its record in every Run.\n";
  if (outcome.Simulated) {
    const TSimulatedOdds& sim = *outcome.Simulated;
    double largest = 0;
    // Takes the largest standard error over every entrant and table, then multiplies by 100 to
    // give percentage points: 0.0012 becomes 0.120 with three decimals.
    for (std::size_t e = 0; e < sim.Counts.size(); ++e) {
      for (int t = 0; t < kOddsTables; ++t) largest = std::max(largest, sim.StandardError(e, t));
    }
    // The closing line repeats N and S so the same numbers can be produced again, even when S came
    // from the clock.
    out << "Standard errors: at most " << FixedText(largest * 100, 3)
        << " percentage points. State " << sim.State
        << (outcome.StateFromClock ? " (from the clock)" : "") << ": quintrel-sim odds --sims "
        << sim.Tournaments << " --state " << sim.State << " prints these numbers again.\n";
  }
}

// The core's writer, so that the tool and the window's odds window give the
// same bytes for the same field.
void WriteOddsCsv(std::ostream& out, const TOddsOutcome& outcome) {
  out << OddsCsv(outcome.Field, outcome.Odds, ModelName(outcome.Model.Kind));
}

void WriteOddsJson(std::ostream& out, const TOddsOutcome& outcome) {
  const std::optional<TSimulatedOdds>& sim = outcome.Simulated;
  TJson report;
  report["method"] = sim ? "simulated" : "exact";
  // N and S are null for exact odds rather than absent, so those keys are always present; counted
  // and standard_error are added only when simulated.
  report["N"] = sim ? TJson(sim->Tournaments) : TJson(nullptr);
  report["S"] = sim ? TJson(sim->State) : TJson(nullptr);
  report["bracket"] = outcome.BracketLoaded ? TJson(outcome.BracketPath) : TJson(nullptr);
  report["model"] = ModelJson(outcome.Model);
  report["conditions"] = ConditionsJson(outcome.Field, outcome.Scenario);
  report["condition_chance"] = outcome.Scenario.Chance;
  if (sim) report["counted"] = sim->Counted;
  TJson tables = TJson::array();
  for (int t = 0; t < kOddsTables; ++t) tables.push_back(TableName(kLevelTable[t + 1]));
  report["tables"] = tables;

  TJson entrants = TJson::array();
  for (std::size_t e = 0; e < outcome.Field.Entrants.size(); ++e) {
    const TOddsEntrant& entrant = outcome.Field.Entrants[e];
    TJson item;
    item["name"] = Utf8OfBytes(NameOf(entrant.Record));
    item["region"] = RegionName(entrant.Region);
    // An entrant with TeamSlot 0 is placed by its decided slot, which it must then have, since
    // Decided is dereferenced.
    item["slot"] = entrant.TeamSlot > 0 ? SlotJson({TTableId::Teams, entrant.TeamSlot})
                                        : SlotJson(*entrant.Decided);
    item["record"] = TJson{{"rank", entrant.Record.Rank},
                           {"wins", entrant.Record.Wins},
                           {"losses", entrant.Record.Losses}};
    item["decided"] = entrant.Decided ? SlotJson(*entrant.Decided) : TJson(nullptr);
    TJson reach = TJson::object();
    TJson error = TJson::object();
    for (int t = 0; t < kOddsTables; ++t) {
      // The keys use the same names as the "tables" array, with t+1 skipping the first level.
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
  WriteJsonLine(out, report);
}

// A new format: a writer above and a row here.
constexpr TOddsFormat kOddsFormats[] = {
    {"text", WriteOddsText}, {"csv", WriteOddsCsv}, {"json", WriteOddsJson}};

}  // namespace

// The span views the static table, so it stays valid for the program's whole run.
std::span<const TOddsFormat> OddsFormats() { return kOddsFormats; }

}  // namespace quintrel::sim_tool
