#include "storage/bracket_read.h"

#include <cstring>

#include "data/tables.h"
#include "storage/bracket_line.h"
#include "storage/file_api.h"

namespace quintrel {

namespace {

constexpr char kCtrlZ = 26;
// Small enough that a read error after the first block still finds the lines
// of that block stored; large enough that a read costs little per byte.
constexpr std::size_t kBlockSize = 4096;

constexpr TLineOutcome OutcomeOf(TLineVerdict verdict) {
  switch (verdict) {
    case TLineVerdict::Accepted: return TLineOutcome::Accepted;
    case TLineVerdict::LeadingMark: return TLineOutcome::LeadingMark;
    case TLineVerdict::TooShort: return TLineOutcome::TooShort;
    case TLineVerdict::NoNumber: return TLineOutcome::NoNumber;
  }
  return TLineOutcome::TooShort;
}

// Splits the bytes into physical lines and gives each to the parser, then to
// the tables and the observer.
class TLineSplitter {
 public:
  explicit TLineSplitter(TBracketLineObserver* observer)
      : observer_(observer),
        reads_past_last_(observer != nullptr && observer->ReadsPastLastPosition()) {}

  // Takes the next block; false once nothing more is to be read.
  bool Feed(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const char c = bytes[i];
      if (after_cr_) {
        after_cr_ = false;
        if (c == '\n') continue;
      }
      if (c == '\r') {
        EndLine();
        after_cr_ = true;
        if (!WantsMore()) return false;
      } else if (c == kCtrlZ) {
        const std::int64_t line = line_;
        EndOfFile();
        Report(TLineOutcome::EndOfFileMark, line);
        return false;
      } else {
        has_chars_ = true;
        if (!past_last_) parser_.Put(c);
      }
    }
    return true;
  }

  // The end of the file: the last line needs no line end.
  void EndOfFile() {
    if (has_chars_) EndLine();
  }

 private:
  bool WantsMore() const { return !past_last_ || reads_past_last_; }

  void EndLine() {
    if (past_last_) {
      Report(TLineOutcome::PastLastPosition, line_);
    } else {
      StoreLine(parser_.Finish());
    }
    ++line_;
    has_chars_ = false;
  }

  void StoreLine(const TParsedLine& parsed) {
    const int position = position_;
    if (parsed.Verdict == TLineVerdict::Accepted) {
      ClearTeam();
      SetName(CurrentTeam, parsed.Name());
      CurrentTeam.Rank = parsed.Rank;
      CurrentTeam.Wins = parsed.Wins;
      CurrentTeam.Losses = parsed.Losses;
      *BracketRecord(position_) = CurrentTeam;
      ++position_;
      past_last_ = position_ > kBracketPositions;
    }
    if (observer_ == nullptr) return;
    TLineReport report;
    report.Line = line_;
    report.Outcome = OutcomeOf(parsed.Verdict);
    if (parsed.Verdict == TLineVerdict::Accepted) {
      report.Position = position;
      report.Record = CurrentTeam;
    }
    report.NameCut = parsed.NameCut;
    report.NumberCut = parsed.NumberCut;
    report.DroppedField = parsed.DroppedField;
    report.DroppedRun = parsed.DroppedRun;
    observer_->LineRead(report);
  }

  void Report(TLineOutcome outcome, std::int64_t line) const {
    if (observer_ == nullptr) return;
    TLineReport report;
    report.Line = line;
    report.Outcome = outcome;
    observer_->LineRead(report);
  }

  TBracketLineObserver* const observer_;
  const bool reads_past_last_;
  TBracketLineParser parser_;
  std::int64_t line_ = 1;
  int position_ = 1;
  bool past_last_ = false;
  bool after_cr_ = false;
  bool has_chars_ = false;
};

}  // namespace

void ReadBracketFrom(const std::string& path, bool& ok, TBracketLineObserver* observer) {
  ok = false;
  TFileApi& api = FileApi();
  int handle = -1;
  if (api.OpenRead(path, handle) != 0) return;
  ok = true;
  std::memset(Teams.Slot, 0, sizeof Teams.Slot);
  ClearRounds();

  try {
    TLineSplitter lines(observer);
    char block[kBlockSize];
    for (;;) {
      std::size_t count = 0;
      if (const int error = api.Read(handle, block, sizeof block, count); error != 0) {
        RaiseFileError(error);
      }
      if (count == 0) {
        lines.EndOfFile();
        break;
      }
      if (!lines.Feed(block, count)) break;
    }
  } catch (...) {
    api.Close(handle);  // the first failure is the one reported
    throw;
  }
  if (const int error = api.Close(handle); error != 0) RaiseFileError(error);
}

}  // namespace quintrel
