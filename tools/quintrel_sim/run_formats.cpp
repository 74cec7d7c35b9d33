/*
 * Writes a Run's outcome either as text or as one JSON line; these are the two rows of kRunFormats
 * that RunFormats hands to the format option. The text writer walks each region's slice of the
 * round tables, then the Final Four, the finalists and the champion. It ends with a replay command
 * built from the recorded state, seed text and bracket path. The JSON writer dumps every table in
 * kAllTables, the slot reports in order and both states. Names are stored bytes: text shows them
 * through ShownName, and JSON converts them with Utf8OfBytes.
 */
#include "run_formats.h"

#include <cerrno>
#include <string>
#include <string_view>

#include "bracket_command.h"
#include "data/cp1252.h"
#include "data/regions.h"
#include "data/team.h"
#include "json_line.h"
#include "shown_text.h"
#include "text_table.h"

namespace quintrel::sim_tool {

namespace {

// Keys keep the order they are written in.
struct TRoundLine {
  std::string_view Caption;
  TTableId Table;
};

// A round's winners sit in the next table, so Round 1 winners are read from Last32 and the region
// champion from FinalFour.
constexpr TRoundLine kRegionRounds[] = {{"Round 1 winners", TTableId::Last32},
                                        {"Round 2 winners", TTableId::Last16},
                                        {"Round 3 winners", TTableId::Last8},
                                        {"Region champion", TTableId::FinalFour}};

std::string NameText(const TTeam& team) {
  // An empty stored name prints a placeholder, so a list never shows a blank entry between commas.
  if (NameOf(team).empty()) return "(no name)";
  return ShownName(NameOf(team));
}

std::string NameList(std::span<const TTeam> records) {
  std::string text;
  for (const TTeam& team : records) {
    if (!text.empty()) text += ", ";
    text += NameText(team);
  }
  return text;
}

TJson RecordJson(const TTeam& team) {
  return TJson{{"name", Utf8OfBytes(NameOf(team))},
               {"rank", team.Rank},
               {"wins", team.Wins},
               {"losses", team.Losses}};
}

void WriteRunText(std::ostream& out, const TRunOutcome& outcome) {
  const TTablesSnapshot& tables = outcome.Tables;
  std::string text;
  text += "Bracket: " + EscapedText(outcome.BracketPath);
  // ENOENT gets the short wording; any other errno is passed to OpenFailureText for the message.
  if (!outcome.BracketLoaded) {
    text += outcome.BracketOpenError == ENOENT
                ? " (not found; tables as at start-up)"
                : " (not read: " + OpenFailureText(outcome.BracketOpenError) +
                      "; tables as at start-up)";
  }
  text += "\n";
  for (int region = 1; region <= kRegionCount; ++region) {
    text += "\n";
    text += RegionName(region);
    text += "\n";
    for (const TRoundLine& round : kRegionRounds) {
      // RegionSlots gives 1-based slots, hence First - 1 as the offset: a range starting at slot 9
      // with 8 slots takes records 8 to 15.
      const TSlotRange slots = RegionSlots(round.Table, region);
      const auto records = tables.Records(round.Table)
                               .subspan(static_cast<std::size_t>(slots.First - 1),
                                        static_cast<std::size_t>(slots.Count()));
      text += "  ";
      text += round.Caption;
      text += ": " + NameList(records) + "\n";
    }
  }
  // The last three lines' names in one column.
  constexpr std::size_t kLabelWidth = 12;
  text += "\n" + Padded("Final Four:", kLabelWidth, TAlign::Left);
  // FinalFour is read by index region - 1, one record per region in region order, each followed by
  // its region's name.
  for (int region = 1; region <= kRegionCount; ++region) {
    if (region > 1) text += ", ";
    text += NameText(tables.Records(TTableId::FinalFour)[static_cast<std::size_t>(region - 1)]) +
            " (" + std::string(RegionName(region)) + ")";
  }
  text += "\n" + Padded("Finalists:", kLabelWidth, TAlign::Left) +
          NameList(tables.Records(TTableId::Finalists)) + "\n";
  // The Champion table's single record is at index 0.
  text += Padded("Champion:", kLabelWidth, TAlign::Left) +
          NameText(tables.Records(TTableId::Champion)[0]) + "\n";
  if (outcome.Error) text += "\nThe Run stopped: " + *outcome.Error + "\n";

  // State is the value before the Run, so the replay line reproduces it; StateAfter is only
  // reported.
  text += "\nState: " + std::to_string(outcome.State) + "\n";
  // The joined form takes any value, also one that begins with "-".
  text += "Replay: quintrel-sim run --state " + std::to_string(outcome.State) +
          " --seed-text=" + ShellQuoted(outcome.SeedText);
  // --bracket is added only when the path was named, so replaying a default Run again reads the
  // default file.
  if (outcome.BracketNamed) text += " --bracket=" + ShellQuoted(outcome.BracketPath);
  text += "\nState after: " + std::to_string(outcome.StateAfter) + "\n";
  out << text;
}

void WriteRunJson(std::ostream& out, const TRunOutcome& outcome) {
  TJson tables = TJson::object();
  for (const TTableId table : kAllTables) {
    TJson records = TJson::array();
    for (const TTeam& team : outcome.Tables.Records(table)) records.push_back(RecordJson(team));
    tables[std::string(TableName(table))] = std::move(records);
  }
  TJson shown = TJson::array();
  for (const TSlotReport& report : outcome.Shown) {
    shown.push_back(TJson{{"table", TableName(report.Table)},
                          {"slot", report.Slot},
                          {"name", Utf8OfBytes(report.Name)}});
  }
  TJson report;
  report["state"] = outcome.State;
  report["seed_text"] = outcome.SeedText;  // UTF-8 as typed
  report["state_after"] = outcome.StateAfter;
  // The key is always present, null when the Run finished without a game-model error.
  report["error"] = outcome.Error ? TJson(*outcome.Error) : TJson(nullptr);
  report["tables"] = std::move(tables);
  report["shown"] = std::move(shown);
  // Text that is not UTF-8 (only an argument can be) shows U+FFFD.
  WriteJsonLine(out, report);
}

// A new format: a writer above and a row here.
constexpr TRunFormat kRunFormats[] = {{"text", WriteRunText}, {"json", WriteRunJson}};

}  // namespace

std::span<const TRunFormat> RunFormats() { return kRunFormats; }

}  // namespace quintrel::sim_tool
