/*
 * Closes digit runs and finishes lines for TBracketLineParser, and splits a whole line by feeding
 * each of its characters to a fresh parser and copying the result out.
 */
#include "storage/bracket_line.h"

namespace quintrel {

void TBracketLineParser::CloseRun() {
  // next_field_ 0, 1 and 2 pick Rank, Wins and Losses; at 3 done_ makes Put ignore the rest of the
  // line, so the index never reaches 3.
  std::int32_t* const fields[] = {&line_.Rank, &line_.Wins, &line_.Losses};
  *fields[next_field_++] = static_cast<std::int32_t>(run_);
  line_.NumberCut = line_.NumberCut || run_cut_;
  run_pending_ = false;
  run_cut_ = false;
  if (next_field_ == 3) done_ = true;
}

TParsedLine TBracketLineParser::Finish() {
  TParsedLine result;
  if (length_ > 0 && leading_mark_) {
    result.Verdict = TLineVerdict::LeadingMark;
  } else if (length_ < kShortestLine) {
    result.Verdict = TLineVerdict::TooShort;
  } else {
    // A digit run still pending at the end of the line is discarded.
    result = line_;
    // "Bob,7" ends with 7 still pending, giving DroppedField 0 and DroppedRun 7, and since no run
    // was closed the verdict is NoNumber.
    if (run_pending_) {
      result.DroppedField = next_field_;
      result.DroppedRun = static_cast<std::int32_t>(run_);
    }
    result.Verdict = next_field_ > 0 ? TLineVerdict::Accepted : TLineVerdict::NoNumber;
  }
  *this = TBracketLineParser();
  return result;
}

void ParseBracketLine(std::int32_t& Rank, std::int32_t& Wins, std::int32_t& Losses,
                      std::string_view line, std::string& Name, bool& valid) {
  TBracketLineParser parser;
  for (const char c : line) parser.Put(c);
  const TParsedLine parsed = parser.Finish();
  Name.assign(parsed.Name());
  Rank = parsed.Rank;
  Wins = parsed.Wins;
  Losses = parsed.Losses;
  valid = parsed.Verdict == TLineVerdict::Accepted;
}

}  // namespace quintrel
