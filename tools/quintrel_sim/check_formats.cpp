/*
 * Turns a finished bracket check into the text or JSON report of check. The text writer builds the
 * whole report as one string: one compiler-style line per finding, then a summary line. The JSON
 * writer gathers the counters and one object per finding into a single object, written as one
 * line. Both writers read only the outcome, and kCheckFormats is the lookup table, with text first
 * as the default.
 */
#include "check_formats.h"

#include "data/cp1252.h"
#include "data/regions.h"
#include "json_line.h"
#include "shown_text.h"

namespace quintrel::sim_tool {

namespace {

// Adds an s for any count other than one: 0 lines, 1 line, 2 lines.
std::string Plural(std::int64_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

TJson LineJson(std::int64_t line) { return line == 0 ? TJson(nullptr) : TJson(line); }

TJson FindingJson(const TFinding& finding) {
  TJson json;
  json["line"] = LineJson(finding.Line);
  json["severity"] = SeverityName(SeverityOf(finding.Kind));
  json["kind"] = FindingId(finding.Kind);
  json["message"] = Utf8OfBytes(finding.Message);
  // Only accepted lines carry a placement; every other finding stops after line, severity, kind
  // and message.
  if (finding.Kind != TFindingKind::Accepted) return json;
  json["position"] = finding.Position;
  json["table"] = TableName(finding.Table);
  json["slot"] = finding.Slot;
  json["region"] = RegionName(finding.Region);
  json["record"] = TJson{{"name", Utf8OfBytes(NameOf(finding.Record))},
                         {"rank", finding.Record.Rank},
                         {"wins", finding.Record.Wins},
                         {"losses", finding.Record.Losses}};
  // Team lines carry their opponent's slot and line, and result lines carry Decided instead, so
  // each accepted finding gets exactly one of the two keys.
  if (finding.Table == TTableId::Teams) {
    json["opponent"] =
        TJson{{"slot", finding.OpponentSlot}, {"line", LineJson(finding.OpponentLine)}};
  } else {
    json["decided"] = finding.Decided;
  }
  return json;
}

void WriteCheckText(std::ostream& out, const TCheckOutcome& outcome) {
  const TBracketCheck& check = outcome.Check;
  const std::string file = EscapedText(outcome.Path);
  std::string text;
  for (const TFinding& finding : check.Findings) {
    text += file;
    if (finding.Line != 0) text += ":" + std::to_string(finding.Line);
    text += ": ";
    text += SeverityName(SeverityOf(finding.Kind));
    text += ": " + ShownName(finding.Message) + "\n";
  }
  // Only lines, errors and warnings are pluralized; for 70 lines with 64 accepted, 6 skipped, 0
  // errors and 1 warning this reads "FILE: 70 lines read: 64 accepted, 6 skipped; 0 errors, 1
  // warning".
  text += file + ": " + Plural(check.LinesRead, "line") +
          " read: " + std::to_string(check.AcceptedLines) + " accepted, " +
          std::to_string(check.SkippedLines) + " skipped; " + Plural(check.Errors, "error") + ", " +
          Plural(check.Warnings, "warning") + "\n";
  out << text;
}

void WriteCheckJson(std::ostream& out, const TCheckOutcome& outcome) {
  const TBracketCheck& check = outcome.Check;
  TJson report;
  // The path goes in as typed, not escaped as in the text form.
  report["file"] = outcome.Path;
  report["lines_read"] = check.LinesRead;
  report["accepted"] = check.AcceptedLines;
  report["skipped"] = check.SkippedLines;
  report["errors"] = check.Errors;
  report["warnings"] = check.Warnings;
  TJson findings = TJson::array();
  for (const TFinding& finding : check.Findings) findings.push_back(FindingJson(finding));
  report["findings"] = std::move(findings);
  // Text that is not UTF-8 (only the path can be) shows U+FFFD.
  WriteJsonLine(out, report);
}

// A new format: a writer above and a row here.
constexpr TCheckFormat kCheckFormats[] = {{"text", WriteCheckText}, {"json", WriteCheckJson}};

}  // namespace

std::span<const TCheckFormat> CheckFormats() { return kCheckFormats; }

}  // namespace quintrel::sim_tool
