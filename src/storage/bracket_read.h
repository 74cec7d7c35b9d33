// Reading the bracket file as a stream of lines, with an optional observer
// that is told what became of every physical line. LoadBracket reads through
// here without an observer; a checker passes one and sees exactly what the
// loader does.
#pragma once

#include <cstdint>
#include <string>

#include "data/team.h"

namespace quintrel {

// What became of one physical line.
enum class TLineOutcome {
  Accepted,          // stored at bracket position Position (1..112)
  LeadingMark,       // skipped: begins with ";" or a space
  TooShort,          // skipped: fewer than 5 characters (an empty line too)
  NoNumber,          // skipped: no digit run closed by a following character
  PastLastPosition,  // skipped: comes after the line that filled position 112
  EndOfFileMark,     // the Ctrl-Z that ends the file; nothing after it is read
};

struct TLineReport {
  // The physical line, counted from 1. A line ends at CR or at CR LF (the LF
  // belongs to the line end); a lone LF is an ordinary character of the line.
  std::int64_t Line = 0;
  TLineOutcome Outcome = TLineOutcome::TooShort;
  int Position = 0;  // the bracket position of an accepted line, else 0
  TTeam Record{};    // the record stored for an accepted line, else zero
  // Set for accepted lines and for NoNumber lines as the parse found them:
  bool NameCut = false;    // the name part held more than 18 characters; 18 were kept
  bool NumberCut = false;  // a digit run above 2147483647 was stored as 2147483647
  // A digit run at the end of the line, with no character after it, is not
  // read: the field it would have filled (0 Rank, 1 Wins, 2 Losses; -1 when
  // every run was read) and its value (at most 2147483647).
  int DroppedField = -1;
  std::int32_t DroppedRun = 0;
};

// Told about every physical line the reader reaches, in file order, once the
// line has ended (and for an accepted line, once its record is stored).
// A Ctrl-Z gets a report of its own after the report of the characters
// before it on its line (when there are any), with that line's number. A
// last line without a line end is reported when it has characters; the end
// of the file after a line end makes no report.
class TBracketLineObserver {
 public:
  virtual ~TBracketLineObserver() = default;
  virtual void LineRead(const TLineReport& report) = 0;
  // The loader stops reading after the line that fills position 112. An
  // observer that returns true makes the reader go on to the end of the
  // file (or its Ctrl-Z), reporting every later line as PastLastPosition
  // without parsing it; the tables come out the same, but a read error in
  // that part is raised like any other.
  virtual bool ReadsPastLastPosition() const { return false; }
};

// LoadBracketFrom with an observer (nullptr for none): opens the file at path
// through the file layer; when it cannot be opened (also when it is not a
// regular file), ok is false, nothing changes and nothing is
// reported. Otherwise ok is true, Teams and every result table are zeroed, and each accepted line
// fills the next bracket position through CurrentTeam. Memory does not grow with the file or its
// lines, and time is linear in the bytes read: a line of endless characters without a line end (a
// generator that never ends) is read until its end, that is, for ever, in constant memory. A read
// or close failure raises the input/output error with the tables as filled up to then; an exception
// from the observer closes the file and propagates.
void ReadBracketFrom(const std::string& path, bool& ok, TBracketLineObserver* observer);

}  // namespace quintrel
