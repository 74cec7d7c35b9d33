/*
 * Writes and loads the bracket text file. Loading hands the path to ReadBracketFrom with no
 * observer. Saving opens a TFileReplacement, builds the whole text in memory and commits it once.
 * Each record is written by copying it into the shared CurrentTeam and formatting it into the
 * shared LineText, so both hold the last record written once a save has formatted its lines.
 */
#include "storage/bracket_file.h"

#include "data/numbers.h"
#include "data/tables.h"
#include "storage/bracket_read.h"
#include "storage/safe_save.h"

namespace quintrel {

namespace {

void AppendTableLines(std::string& out, std::span<const TTeam> table) {
  for (const TTeam& record : table) {
    CurrentTeam = record;
    FormatTeamLine();
    out.append(LineText.View());
    out.append("\r\n");
  }
}

}  // namespace

void FormatTeamLine() {
  std::string text(NameOf(CurrentTeam));
  text += ',';
  text += FormatInt(CurrentTeam.Rank);
  text += ',';
  text += FormatInt(CurrentTeam.Wins);
  text += ',';
  text += FormatInt(CurrentTeam.Losses);
  text += ',';
  LineText.Assign(text);
}

void LoadBracket(bool& ok) { LoadBracketFrom(kBracketFileName, ok); }

void LoadBracketFrom(const std::string& path, bool& ok) { ReadBracketFrom(path, ok, nullptr); }

void SaveBracket(std::string_view stem, bool& ok) {
  // Cleared first, so a failure raised by the open or the commit leaves ok false.
  ok = false;
  // The file is opened before any line is formatted: a failed create leaves
  // CurrentTeam and LineText as they were.
  TFileReplacement file(std::string(stem.substr(0, kNameCapacity)) + ".txt");
  std::string content;
  AppendTableLines(content, Teams.Slot);
  content.append(";\r\n");
  AppendTableLines(content, Last32.Slot);
  content.append(";\r\n");
  AppendTableLines(content, Last16.Slot);
  content.append(";\r\n");
  AppendTableLines(content, Last8.Slot);
  file.Commit(content);
  ok = true;
}

}  // namespace quintrel
