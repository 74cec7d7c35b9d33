/*
 * Checks a bracket file line by line. The file is read through ReadBracketFrom with a
 * TLineCollector watching each line, and the loaded tables are captured inside a TScopedTables
 * guard. TJudge turns each accepted line into a note plus its warnings, and each run of skipped
 * lines becomes one finding. Game risks for the field the next Run plays and a note on missing
 * team lines are added. Findings are then sorted by line, whole-file ones last, and warnings and
 * errors are counted by severity.
 */
#include "check/bracket_check.h"

#include <algorithm>
#include <map>

#include "check/finding_text.h"
#include "check/game_risks.h"
#include "data/cp1252.h"
#include "data/entry_ranges.h"
#include "data/numbers.h"
#include "data/regions.h"
#include "sim/tournament.h"
#include "sim/vocabulary.h"
#include "storage/bracket_read.h"

namespace quintrel {

namespace {

// Every line report; consecutive lines skipped for the same reason as one
// entry, so that a flood of empty lines, or a file that goes on for ever after
// the 112th accepted line, costs no memory per line.
struct TLineEntry {
  TLineReport Report;
  std::int64_t LastLine;  // the run's last line; Report.Line for a single line
};

// A Ctrl-Z line is not a skip, so it never joins a run of skipped lines.
bool Skipped(TLineOutcome outcome) {
  return outcome != TLineOutcome::Accepted && outcome != TLineOutcome::EndOfFileMark;
}

class TLineCollector final : public TBracketLineObserver {
 public:
  void LineRead(const TLineReport& report) override {
    if (Skipped(report.Outcome) && !entries.empty() &&
        entries.back().Report.Outcome == report.Outcome &&
        entries.back().LastLine + 1 == report.Line) {
      entries.back().LastLine = report.Line;
      return;
    }
    entries.push_back({report, report.Line});
  }
  // Returning true asks for lines past the last position to be reported as well.
  bool ReadsPastLastPosition() const override { return true; }

  std::vector<TLineEntry> entries;
};

TFinding Finding(std::int64_t line, TFindingKind kind, std::string message) {
  TFinding finding;
  finding.Line = line;
  finding.Kind = kind;
  finding.Message = std::move(message);
  return finding;
}

std::string SkipReason(TLineOutcome outcome) {
  switch (outcome) {
    case TLineOutcome::LeadingMark: return "begins with \";\" or a space";
    case TLineOutcome::TooShort: return "fewer than 5 characters";
    case TLineOutcome::NoNumber:
      return "no number (a number counts only when another character follows it)";
    case TLineOutcome::PastLastPosition: return "comes after the 112th accepted line";
    case TLineOutcome::EndOfFileMark:
    case TLineOutcome::Accepted: break;
  }
  return {};
}

std::string SkipMessage(const TLineEntry& entry) {
  if (entry.Report.Outcome == TLineOutcome::EndOfFileMark) {
    return "Ctrl-Z: the file ends here; nothing after it is read";
  }
  const std::int64_t more = entry.LastLine - entry.Report.Line;
  if (more == 0) return "skipped: " + SkipReason(entry.Report.Outcome);
  return "skipped, with the " + std::to_string(more) + (more == 1 ? " line" : " lines") +
         " after it: " + SkipReason(entry.Report.Outcome);
}

TFindingKind SkipKind(TLineOutcome outcome) {
  switch (outcome) {
    case TLineOutcome::LeadingMark: return TFindingKind::LeadingMark;
    case TLineOutcome::TooShort: return TFindingKind::TooShort;
    case TLineOutcome::NoNumber: return TFindingKind::NoNumber;
    case TLineOutcome::PastLastPosition: return TFindingKind::PastLastPosition;
    case TLineOutcome::EndOfFileMark: return TFindingKind::EndOfFileMark;
    case TLineOutcome::Accepted: break;
  }
  // Accepted lines never reach here; CheckBracketFile hands them to TJudge instead.
  return TFindingKind::Accepted;
}

class TJudge {
 public:
  TJudge(const TTablesSnapshot& loaded, const TPositionLines& lines)
      : loaded_(loaded), lines_(lines) {}

  // Slots are 1-based, so slot 1 is record index 0.
  const TTeam& Record(TTableId table, int slot) const {
    return loaded_.Records(table)[static_cast<std::size_t>(slot - 1)];
  }
  std::int64_t LineOf(TTableId table, int slot) const {
    // The file's positions run through Teams, Last32 and Last16 as the
    // slots' flat numbers do.
    return lines_[static_cast<std::size_t>(FlatSlot(TableLevel(table), slot - 1))];
  }

  // The note of an accepted line, then its warnings.
  void Accepted(const TLineReport& report, std::vector<TFinding>& out) {
    // The dereference assumes an accepted line's position always maps to a bracket slot.
    const TBracketSlot at = *BracketSlot(report.Position);
    const TTeam& record = report.Record;
    TFinding note = Finding(report.Line, TFindingKind::Accepted, "");
    note.Position = report.Position;
    note.Table = at.Table;
    note.Slot = at.Slot;
    note.Region = RegionOfSlot(TableSlots(at.Table), at.Slot);
    note.Record = record;
    note.Message = "position " + std::to_string(report.Position) + ": " +
                   FormatTableSlot({at.Table, at.Slot}) + " (" +
                   std::string(RegionName(note.Region)) + "): " + RecordText(record);
    if (at.Table == TTableId::Teams) {
      // Round 1 pairs odd slots with the next one: slot 5 meets 6, and slot 6 meets 5.
      note.OpponentSlot = at.Slot % 2 == 1 ? at.Slot + 1 : at.Slot - 1;
      note.OpponentLine = LineOf(TTableId::Teams, note.OpponentSlot);
      const TTeam& opponent = Record(TTableId::Teams, note.OpponentSlot);
      note.Message +=
          "; meets " +
          (IsZeroRecord(opponent) ? std::string("an empty record") : QuotedName(NameOf(opponent))) +
          " (" + LineRef(note.OpponentLine) + ") in round 1";
      // Two Teams slots feed one Last32 game: slots 5 and 6 give (5+1)/2 = (6+1)/2 = 3.
      const int game = (at.Slot + 1) / 2;
      if (Record(TTableId::Last32, game).Wins != 0) {
        note.Message +=
            ", a game decided already (" + FormatTableSlot({TTableId::Last32, game}) + ")";
      }
    } else {
      // In Last32 and Last16, any nonzero wins count marks the slot as decided.
      note.Decided = record.Wins != 0;
      note.Message += note.Decided ? "; decided: not replayed"
                                   : "; not decided (wins 0): the Run plays this slot's game";
    }
    out.push_back(std::move(note));

    if (report.NameCut) {
      out.push_back(
          Finding(report.Line, TFindingKind::NameCut,
                  "the name has more than 18 characters; kept as " + QuotedName(NameOf(record))));
    }
    if (report.NumberCut) {
      out.push_back(Finding(report.Line, TFindingKind::NumberCut,
                            "a number above 2147483647 is stored as 2147483647"));
    }
    if (report.DroppedField >= 0) {
      out.push_back(Finding(report.Line, TFindingKind::NumberDropped,
                            "the line ends in a number, " + FormatInt(report.DroppedRun) +
                                ", that is not read (a number counts only when another character "
                                "follows it): " +
                                kEntryRanges[report.DroppedField].Field +
                                " is 0; end the line with a comma"));
    }
    // Entry ranges are checked only for Teams records.
    if (at.Table == TTableId::Teams) EntryRanges(report.Line, record, out);
    if (LooksLikeUtf8(NameOf(record))) {
      out.push_back(Finding(
          report.Line, TFindingKind::LooksLikeUtf8,
          "the name looks like UTF-8 text for " + QuotedName(BytesOfUtf8(NameOf(record))) +
              "; the file is read as Windows-1252, where it is " + QuotedName(NameOf(record))));
    }
    // Duplicate names are looked for only among Teams; a decided slot of a later table gets the
    // winner check instead.
    if (at.Table == TTableId::Teams) {
      DuplicateName(report.Line, at.Slot, record, out);
    } else if (record.Wins != 0) {
      DecidedResult(report.Line, at, record, out);
    }
  }

 private:
  void EntryRanges(std::int64_t line, const TTeam& record, std::vector<TFinding>& out) const {
    const std::string outside = OutsideEntryRanges(record);
    if (outside.empty()) return;
    out.push_back(Finding(line, TFindingKind::OutsideEntryRange,
                          "outside what the window's entry accepts: " + outside));
  }

  void DuplicateName(std::int64_t line, int slot, const TTeam& record, std::vector<TFinding>& out) {
    const std::string name(NameOf(record));
    if (name.empty()) return;
    // emplace keeps the first slot stored for a name, so the second and each later bearer is
    // reported against that first slot. Empty names are never stored.
    const auto [first, inserted] = first_slot_of_name_.emplace(name, slot);
    if (inserted) return;
    out.push_back(Finding(line, TFindingKind::DuplicateName,
                          QuotedName(name) + " is also the name of " +
                              FormatTableSlot({TTableId::Teams, first->second}) + " (" +
                              LineRef(LineOf(TTableId::Teams, first->second)) + ")"));
  }

  // The names that can stand in a slot of Last32 or Last16 once its game is
  // played: a decided slot's own, else the names of the slots that play for it.
  void ReachingNames(TTableId table, int slot, std::vector<std::string_view>& names) const {
    if (table == TTableId::Teams) {
      names.push_back(NameOf(Record(table, slot)));
      return;
    }
    // The slots 2s-1 and 2s of the table below feed slot s: Last16 slot 2 is fed by Last32 slots 3
    // and 4. An undecided Last32 slot recurses to its Teams slots, here 5 and 6 for slot 3.
    const TTableId source = table == TTableId::Last32 ? TTableId::Teams : TTableId::Last32;
    for (const int from : {2 * slot - 1, 2 * slot}) {
      if (source != TTableId::Teams && Record(source, from).Wins != 0) {
        names.push_back(NameOf(Record(source, from)));
      } else {
        ReachingNames(source, from, names);
      }
    }
  }

  // "; it differs from \"Name\" only in case, spaces or punctuation" when
  // the team resolver takes the decided name for one of the names (which
  // the Run still does not: it needs the name byte for byte); else "".
  static std::string NearlyTheSame(const std::vector<std::string_view>& names,
                                   std::string_view decided) {
    std::vector<TTeamName> candidates;
    for (std::size_t i = 0; i < names.size(); ++i) {
      candidates.push_back({names[i], static_cast<int>(i), ""});
    }
    const TTeamMatch match = ResolveTeam(candidates, Utf8OfBytes(decided));
    // No hint is given when the resolver misses or matches only by position. match.Id indexes
    // `names`, because each candidate was given its index as its id.
    if (match.Miss != TTeamMiss::None || match.ByPosition) return "";
    return "; it differs from " + QuotedName(names[static_cast<std::size_t>(match.Id)]) +
           " only in case, spaces or punctuation";
  }

  void DecidedResult(std::int64_t line, const TBracketSlot& at, const TTeam& record,
                     std::vector<TFinding>& out) const {
    std::vector<std::string_view> names;
    ReachingNames(at.Table, at.Slot, names);
    // The names are compared byte for byte, as the Run does.
    if (std::ranges::find(names, NameOf(record)) == names.end()) {
      std::string listed;
      for (const std::string_view name : names) {
        if (!listed.empty()) listed += ", ";
        listed += QuotedName(name);
      }
      out.push_back(Finding(line, TFindingKind::UnknownWinner,
                            "decided for " + QuotedName(NameOf(record)) +
                                ", who is none of the teams that can reach " +
                                FormatTableSlot({at.Table, at.Slot}) + ": " + listed +
                                NearlyTheSame(names, NameOf(record))));
    }
    if (record.Rank == 0) {
      out.push_back(Finding(line, TFindingKind::HiddenResult,
                            "decided with rank 0: the Run takes it as decided, but the window "
                            "shows no name in this slot"));
    }
  }

  const TTablesSnapshot& loaded_;
  const TPositionLines& lines_;
  std::map<std::string, int> first_slot_of_name_;
};

}  // namespace

TBracketCheck CheckBracketFile(const std::string& path) {
  const TScopedTables kept;
  TLineCollector collector;
  TBracketCheck check;
  ReadBracketFrom(path, check.Opened, &collector);
  if (!check.Opened) return check;
  const TTablesSnapshot loaded = CaptureTables();
  const TOddsField field = BuildOddsField();  // the field the next Run plays

  TPositionLines lines{};
  for (const TLineEntry& entry : collector.entries) {
    // LinesRead is the highest line any entry reached, the last line of a skipped run included.
    check.LinesRead = std::max(check.LinesRead, entry.LastLine);
    if (entry.Report.Outcome == TLineOutcome::Accepted) {
      lines[static_cast<std::size_t>(entry.Report.Position - 1)] = entry.Report.Line;
      ++check.AcceptedLines;
    }
  }
  // Every read line that was not accepted counts as skipped, the Ctrl-Z line included.
  check.SkippedLines = static_cast<int>(check.LinesRead - check.AcceptedLines);

  std::vector<TFinding> findings;
  TJudge judge(loaded, lines);
  for (const TLineEntry& entry : collector.entries) {
    if (entry.Report.Outcome == TLineOutcome::Accepted) {
      judge.Accepted(entry.Report, findings);
    } else {
      findings.push_back(
          Finding(entry.Report.Line, SkipKind(entry.Report.Outcome), SkipMessage(entry)));
    }
  }
  for (TFinding& risk : FindGameRisks(field, lines)) findings.push_back(std::move(risk));
  // Only the first 64 accepted positions are Teams lines: with 40 accepted, Teams slots 41 to 64
  // play as empty records.
  const int team_lines = std::min(check.AcceptedLines, kTeamCount);
  if (team_lines < kTeamCount) {
    findings.push_back(Finding(
        0, TFindingKind::MissingTeams,
        team_lines == 0 ? std::string("no team line: all 64 teams play as empty records")
                        : "only " + std::to_string(team_lines) + " team lines: Teams slots " +
                              std::to_string(team_lines + 1) + " to 64 play as empty records"));
  }

  // Line by line, in the order found within a line; the whole file's last.
  std::ranges::stable_sort(findings, [](const TFinding& a, const TFinding& b) {
    const auto key = [](const TFinding& f) { return f.Line == 0 ? INT64_MAX : f.Line; };
    return key(a) < key(b);
  });
  for (const TFinding& finding : findings) {
    // Notes of accepted lines have neither severity, so they are counted in neither total.
    const TSeverity severity = SeverityOf(finding.Kind);
    check.Warnings += severity == TSeverity::Warning ? 1 : 0;
    check.Errors += severity == TSeverity::Error ? 1 : 0;
  }
  check.Findings = std::move(findings);
  return check;
}

}  // namespace quintrel
