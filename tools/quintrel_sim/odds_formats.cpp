#include "odds_formats.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

#include "data/cp1252.h"
#include "data/numbers.h"
#include "data/regions.h"
#include "odds/odds_csv.h"
#include "shown_text.h"

namespace quintrel::sim_tool {

namespace {

// Keys keep the order they are written in.
using TJson = nlohmann::ordered_json;

// A probability in percent with two decimals; a chance that is neither 0 nor 1
// never prints as either.
std::string Percent(double p) {
  char text[16];
  if (p > 0 && p < 0.00005) return "<0.01";
  if (p < 1 && p >= 0.99995) return ">99.99";
  std::snprintf(text, sizeof text, "%.2f", p * 100);
  return text;
}

// Characters, not bytes: what a terminal gives a column.
std::size_t Width(std::string_view utf8) {
  std::size_t width = 0;
  for (const char c : utf8) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return width;
}

std::string PadRight(std::string text, std::size_t width) {
  const std::size_t shown = Width(text);
  if (shown < width) text.append(width - shown, ' ');
  return text;
}

std::string PadLeft(const std::string& text, std::size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

TJson SlotJson(const TTableSlot& slot) {
  return TJson{{"table", TableName(slot.Table)}, {"slot", slot.Slot}};
}

}  // namespace

void WriteOddsText(std::ostream& out, const TOddsOutcome& outcome) {
  const TOddsField& field = outcome.Field;
  const std::string source = outcome.BracketLoaded
                                 ? "the field in " + EscapedText(outcome.BracketPath)
                                 : "an empty field (no bracket file)";
  if (outcome.Simulated) {
    out << "Simulated odds of " << source << ", " << outcome.Simulated->Tournaments
        << " tournaments:\n";
  } else {
    out << "Exact odds of " << source << ":\n";
  }

  out << PadRight("Region", 9) << PadLeft("Rank", 5) << "  " << PadRight("Team", kNameCapacity);
  for (int t = 0; t < kOddsTables; ++t) {
    out << PadLeft(std::string(TableName(kLevelTable[t + 1])), 10);
  }
  out << "  Decided\n";

  std::vector<std::size_t> order(field.Entrants.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return outcome.Odds.Reach[a][kOddsTables - 1] > outcome.Odds.Reach[b][kOddsTables - 1];
  });
  for (const std::size_t e : order) {
    const TOddsEntrant& entrant = field.Entrants[e];
    out << PadRight(std::string(RegionName(entrant.Region)), 9)
        << PadLeft(FormatInt(entrant.Record.Rank), 5) << "  "
        << PadRight(ShownName(NameOf(entrant.Record)), kNameCapacity);
    for (int t = 0; t < kOddsTables; ++t) out << PadLeft(Percent(outcome.Odds.Reach[e][t]), 10);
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
    for (std::size_t e = 0; e < sim.Counts.size(); ++e) {
      for (int t = 0; t < kOddsTables; ++t) largest = std::max(largest, sim.StandardError(e, t));
    }
    char error[32];
    std::snprintf(error, sizeof error, "%.3f", largest * 100);
    out << "Standard errors: at most " << error << " percentage points. State " << sim.State
        << (outcome.StateFromClock ? " (from the clock)" : "") << ": quintrel-sim odds --sims "
        << sim.Tournaments << " --state " << sim.State << " prints these numbers again.\n";
  }
}

// The core's writer, so that the tool and the window's odds window give the
// same bytes for the same field.
void WriteOddsCsv(std::ostream& out, const TOddsOutcome& outcome) {
  out << OddsCsv(outcome.Field, outcome.Odds);
}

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

// A new format: a writer above, declared in odds_formats.h, and a row here.
constexpr TOddsFormat kOddsFormats[] = {
    {"text", WriteOddsText},
    {"csv", WriteOddsCsv},
    {"json", WriteOddsJson},
};

std::span<const TOddsFormat> OddsFormats() { return kOddsFormats; }

}  // namespace quintrel::sim_tool
