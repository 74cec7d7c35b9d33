// One line of the bracket file, split into a record as its characters arrive.
// The line is never held whole: the parser keeps the first characters of the
// name and the numbers, so a line of any length costs the same memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/team.h"

namespace quintrel {

// What a line gives.
enum class TLineVerdict {
  Accepted,     // at least one number was stored
  LeadingMark,  // begins with ";" or a space: ignored
  TooShort,     // fewer than 5 characters (an empty line too): ignored
  NoNumber,     // no digit run was closed by a following character: ignored
};

struct TParsedLine {
  TLineVerdict Verdict = TLineVerdict::TooShort;
  // The name part's first 18 characters; empty for LeadingMark and TooShort.
  char NameChars[kNameCapacity] = {};
  int NameLength = 0;
  std::int32_t Rank = 0;
  std::int32_t Wins = 0;
  std::int32_t Losses = 0;
  bool NameCut = false;    // the name part held more than 18 characters
  bool NumberCut = false;  // a stored digit run exceeded 2147483647 and was stored as it
  // A digit run still pending when the line ended, which is discarded: the
  // field it would have filled (0 Rank, 1 Wins, 2 Losses; -1 when there was
  // none) and its value (at most 2147483647).
  int DroppedField = -1;
  std::int32_t DroppedRun = 0;

  std::string_view Name() const { return {NameChars, static_cast<std::size_t>(NameLength)}; }
};

// Splits a line fed character by character: Put each character (line ends
// and Ctrl-Z are the reader's business and never reach it), then Finish.
// The name runs to the first comma (at most 18 characters kept); after it
// every run of digits is a number, stored in turn into Rank, Wins and Losses
// once a non-digit follows it; the rest of the line after Losses is ignored.
// A run above 2147483647 is stored as 2147483647. A line shorter than 5
// characters, or beginning with a space or ";", gives an empty name and
// zeros. Memory and time per character are constant.
class TBracketLineParser {
 public:
  void Put(char c) {
    if (length_ < kShortestLine) {
      if (length_ == 0) done_ = leading_mark_ = c == ' ' || c == ';';
      ++length_;
    }
    if (done_) return;
    if (in_name_) {
      PutNameChar(c);
    } else if (c >= '0' && c <= '9') {
      PutDigit(c);
    } else if (run_pending_) {
      CloseRun();
    }
  }

  // The result of the line put so far; the parser is ready for the next line.
  TParsedLine Finish();

  // True once the rest of the line cannot change the result.
  bool Settled() const { return done_; }

 private:
  static constexpr int kShortestLine = 5;
  static constexpr std::int64_t kInt32Max = 2147483647;

  void PutNameChar(char c) {
    if (c == ',') {
      in_name_ = false;
    } else if (line_.NameLength < kNameCapacity) {
      line_.NameChars[line_.NameLength++] = c;
    } else {
      line_.NameCut = true;
    }
  }
  void PutDigit(char c) {
    run_ = run_pending_ ? run_ * 10 + (c - '0') : (c - '0');
    if (run_ > kInt32Max) {  // saturates instead of overflowing
      run_ = kInt32Max;
      run_cut_ = true;
    }
    run_pending_ = true;
  }
  void CloseRun();

  TParsedLine line_;
  int length_ = 0;  // counts up to kShortestLine only
  bool leading_mark_ = false;
  bool in_name_ = true;
  bool done_ = false;
  bool run_pending_ = false;
  bool run_cut_ = false;
  std::int64_t run_ = 0;
  int next_field_ = 0;
};

// Splits one whole line as TBracketLineParser does. valid is true when at
// least one number was stored. Touches no table.
void ParseBracketLine(std::int32_t& Rank, std::int32_t& Wins, std::int32_t& Losses,
                      std::string_view line, std::string& Name, bool& valid);

}  // namespace quintrel
