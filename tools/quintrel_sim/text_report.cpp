#include "text_report.h"

#include <cerrno>
#include <span>
#include <string_view>

#include "data/regions.h"
#include "data/team.h"
#include "run_command.h"
#include "shown_text.h"

namespace quintrel::sim_tool {

namespace {

struct TRoundLine {
  std::string_view Caption;
  TTableId Table;
};

constexpr TRoundLine kRegionRounds[] = {{"Round 1 winners", TTableId::Last32},
                                        {"Round 2 winners", TTableId::Last16},
                                        {"Round 3 winners", TTableId::Last8},
                                        {"Region champion", TTableId::FinalFour}};

std::string NameText(const TTeam& team) {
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

}  // namespace

std::string TextReport(const TRunOutcome& outcome) {
  const TTablesSnapshot& tables = outcome.Tables;
  std::string text;
  text += "Bracket: " + EscapedText(outcome.BracketPath);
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
      const TSlotRange slots = RegionSlots(round.Table, region);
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
    text += NameText(tables.Records(TTableId::FinalFour)[static_cast<std::size_t>(region - 1)]) +
            " (" + std::string(RegionName(region)) + ")";
  }
  text += "\nFinalists:  " + NameList(tables.Records(TTableId::Finalists)) + "\n";
  text += "Champion:   " + NameText(tables.Records(TTableId::Champion)[0]) + "\n";
  if (outcome.Error) text += "\nThe Run stopped: " + *outcome.Error + "\n";

  text += "\nState: " + std::to_string(outcome.State) + "\n";
  // The joined form takes any value, also one that begins with "-".
  text += "Replay: quintrel-sim run --state " + std::to_string(outcome.State) +
          " --seed-text=" + ShellQuoted(outcome.SeedText);
  if (outcome.BracketNamed) text += " --bracket=" + ShellQuoted(outcome.BracketPath);
  text += "\nState after: " + std::to_string(outcome.StateAfter) + "\n";
  return text;
}

}  // namespace quintrel::sim_tool
