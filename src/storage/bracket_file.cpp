#include "storage/bracket_file.h"

#include <cstring>

#include "data/numbers.h"
#include "data/tables.h"
#include "storage/file_api.h"
#include "storage/safe_save.h"

namespace quintrel {

namespace {

constexpr char kCtrlZ = 26;
constexpr std::int32_t kInt32Max = 2147483647;

// Stores a parsed line at the bracket position; returns false once the last
// position has been filled.
bool StoreLine(std::string_view line, int& position) {
  std::int32_t rank, wins, losses;
  std::string name;
  bool valid;
  ParseBracketLine(rank, wins, losses, line, name, valid);
  if (!valid) return true;
  ClearTeam();
  SetName(CurrentTeam, name);
  CurrentTeam.Rank = rank;
  CurrentTeam.Wins = wins;
  CurrentTeam.Losses = losses;
  *BracketRecord(position) = CurrentTeam;
  ++position;
  return position <= kBracketPositions;
}

void CloseOrRaise(TFileApi& api, int handle) {
  if (const int error = api.Close(handle); error != 0) RaiseFileError(error);
}

void AppendTableLines(std::string& out, std::span<const TTeam> table) {
  for (const TTeam& record : table) {
    CurrentTeam = record;
    FormatTeamLine();
    out.append(LineText.View());
    out.append("\r\n");
  }
}

}  // namespace

void ParseBracketLine(std::int32_t& Rank, std::int32_t& Wins, std::int32_t& Losses,
                      std::string_view line, std::string& Name, bool& valid) {
  Name.clear();
  Rank = Wins = Losses = 0;
  valid = false;
  if (line.size() < 5 || line[0] == ' ' || line[0] == ';') return;

  std::int32_t* const fields[] = {&Rank, &Wins, &Losses};
  int next_field = 0;
  bool in_name = true;
  bool run_pending = false;
  std::int64_t run_value = 0;
  for (const char c : line) {
    if (in_name) {
      if (c == ',') {
        in_name = false;
      } else if (Name.size() < kNameCapacity) {
        Name.push_back(c);
      }
      continue;
    }
    if (c >= '0' && c <= '9') {
      run_value = run_pending ? run_value * 10 + (c - '0') : (c - '0');
      if (run_value > kInt32Max) run_value = kInt32Max;  // saturates instead of overflowing
      run_pending = true;
      continue;
    }
    if (!run_pending) continue;
    *fields[next_field++] = static_cast<std::int32_t>(run_value);
    valid = true;
    run_pending = false;
    if (next_field == 3) return;
  }
}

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

void LoadBracketFrom(const std::string& path, bool& ok) {
  ok = false;
  TFileApi& api = FileApi();
  int handle = -1;
  if (api.OpenRead(path, handle) != 0) return;
  ok = true;
  std::memset(Teams.Slot, 0, sizeof Teams.Slot);
  ClearRounds();

  int position = 1;
  std::string line;
  bool after_cr = false;
  bool more = true;
  char buffer[4096];
  while (more) {
    std::size_t count = 0;
    if (const int error = api.Read(handle, buffer, sizeof buffer, count); error != 0) {
      api.Close(handle);  // the read error is the one reported
      RaiseFileError(error);
    }
    if (count == 0) break;
    for (std::size_t i = 0; i < count && more; ++i) {
      const char c = buffer[i];
      if (after_cr) {
        after_cr = false;
        if (c == '\n') continue;
      }
      if (c == kCtrlZ) {
        more = false;
      } else if (c == '\r') {
        more = StoreLine(line, position);
        line.clear();
        after_cr = true;
      } else {
        line.push_back(c);
      }
    }
  }
  // The last line needs no line end; after a stop at position 112 it is empty.
  if (!line.empty() && position <= kBracketPositions) StoreLine(line, position);
  CloseOrRaise(api, handle);
}

void SaveBracket(std::string_view stem, bool& ok) {
  ok = false;
  const std::string path = std::string(stem.substr(0, kNameCapacity)) + ".txt";
  std::string content;
  AppendTableLines(content, Teams.Slot);
  content.append(";\r\n");
  AppendTableLines(content, Last32.Slot);
  content.append(";\r\n");
  AppendTableLines(content, Last16.Slot);
  content.append(";\r\n");
  AppendTableLines(content, Last8.Slot);
  ReplaceFileContents(path, content);
  ok = true;
}

}  // namespace quintrel
