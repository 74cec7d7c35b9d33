// The bracket text file: one team record per line ("Name,Rank,Wins,Losses,"),
// read into Teams, Last32 and Last16 by bracket position and written from
// Teams, Last32, Last16 and Last8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/bracket_line.h"

namespace quintrel {

inline constexpr char kBracketFileName[] = "brackets.txt";

// Formats CurrentTeam into LineText: Name,Rank,Wins,Losses, cut to 30 characters.
void FormatTeamLine();

// Reads brackets.txt from the current folder: LoadBracketFrom(kBracketFileName).
void LoadBracket(bool& ok);

// Reads the bracket file at path: ReadBracketFrom(path, ok, nullptr). When it
// cannot be opened (also when it is not a regular file: a directory, FIFO,
// socket or device), ok is false and nothing changes. Otherwise ok is true, Teams and every result
// table are zeroed, and each accepted line fills the next bracket position (1..112) through
// CurrentTeam; reading stops after position 112. Lines end at CR or CR LF; a lone LF is an ordinary
// character; Ctrl-Z ends the file. Lines of any length are read in constant memory. A read or close
// failure raises the input/output error with the tables as filled up to then.
void LoadBracketFrom(const std::string& path, bool& ok);

// Writes Teams, Last32, Last16 and Last8 (123 lines, ";" between tables, CR LF
// after each) to the first 18 characters of stem + ".txt", as ReplaceFileContents
// does (links followed, permissions kept, atomic unless written in place). The
// file is opened first: when that fails, the input/output error is raised with
// CurrentTeam and LineText unchanged. ok is true only once the file was
// completely written and closed; afterwards CurrentTeam and LineText hold Last8
// slot 8, also after a failed write. On failure the input/output error is
// raised and the previous file is left as it was (in place: as far as written).
void SaveBracket(std::string_view stem, bool& ok);

}  // namespace quintrel
