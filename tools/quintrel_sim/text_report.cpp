/*
 * Writes the readable report of a Run from its TRunOutcome: the bracket file, each region's
 * winners round by round as slices of the tables snapshot, the Final Four, finalists and champion,
 * any error, then the start state, a replay command and the state after. Names are converted from
 * Latin-1 by ShownName and joined by NameList, and replay arguments are wrapped by the local
 * ShellQuoted.
 */
#include "text_report.h"

#include <span>
#include <string_view>

#include "data/regions.h"
#include "data/team.h"
#include "latin1.h"

namespace quintrel::sim_tool {

namespace {

struct TRoundLine {
  std::string_view Caption;
  TTableId Table;
};

// Each region's rounds in order; the region champion is that region's slot of the FinalFour table.
constexpr TRoundLine kRegionRounds[] = {{"Round 1 winners", TTableId::Last32},
                                        {"Round 2 winners", TTableId::Last16},
                                        {"Round 3 winners", TTableId::Last8},
                                        {"Region champion", TTableId::FinalFour}};

std::string ShownName(const TTeam& team) {
  // An empty name is shown as "(no name)" rather than as nothing between commas.
  if (NameOf(team).empty()) return "(no name)";
  return Latin1ToUtf8(NameOf(team));
}

std::string NameList(std::span<const TTeam> records) {
  std::string text;
  for (const TTeam& team : records) {
    if (!text.empty()) text += ", ";
    text += ShownName(team);
  }
  return text;
}

// Quotes a command-line argument for a POSIX shell.
std::string ShellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace

std::string TextReport(const TRunOutcome& outcome) {
  const TTablesSnapshot& tables = outcome.Tables;
  std::string text;
  text += "Bracket: " + Latin1ToUtf8(outcome.BracketPath) +
          (outcome.BracketLoaded ? "\n" : " (not found; tables as at start-up)\n");
  for (int region = 1; region <= kRegionCount; ++region) {
    text += "\n";
    text += RegionName(region);
    text += "\n";
    for (const TRoundLine& round : kRegionRounds) {
      const TSlotRange slots = RegionSlots(round.Table, region);
      // Slot numbers are 1-based, so First 9 with Count 8 takes indexes 8 to 15 of the table.
      const auto records = tables.Records(round.Table)
                               .subspan(static_cast<std::size_t>(slots.First - 1),
                                        static_cast<std::size_t>(slots.Count()));
      text += "  ";
      text += round.Caption;
      text += ": " + NameList(records) + "\n";
    }
  }
  text += "\nFinal Four: ";
  for (int region = 1; region <= kRegionCount; ++region) {
    if (region > 1) text += ", ";
    // Index region - 1 holds that region's entry, so regions print in order with their names.
    text += ShownName(tables.Records(TTableId::FinalFour)[static_cast<std::size_t>(region - 1)]) +
            " (" + std::string(RegionName(region)) + ")";
  }
  text += "\nFinalists:  " + NameList(tables.Records(TTableId::Finalists)) + "\n";
  text += "Champion:   " + ShownName(tables.Records(TTableId::Champion)[0]) + "\n";
  if (outcome.Error) text += "\nThe Run stopped: " + *outcome.Error + "\n";

  text += "\nState: " + std::to_string(outcome.State) + "\n";
  text += "Replay: quintrel-sim run --state " + std::to_string(outcome.State) + " --seed-text " +
          ShellQuoted(outcome.SeedText);
  // --bracket is added only when outcome.BracketNamed is set; otherwise the replay line names no
  // file.
  if (outcome.BracketNamed) text += " --bracket " + ShellQuoted(outcome.BracketPath);
  text += "\nState after: " + std::to_string(outcome.StateAfter) + "\n";
  return text;
}

}  // namespace quintrel::sim_tool
