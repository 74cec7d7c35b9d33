// ParseBracketLine on any line: the record it gives holds at most 18 name
// characters, numbers that are never negative, and the same result as the
// streaming parser fed the same characters.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "storage/bracket_line.h"

using namespace quintrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  std::int32_t rank = -1, wins = -1, losses = -1;
  std::string name = "previous";
  bool valid = false;
  ParseBracketLine(rank, wins, losses, line, name, valid);

  FUZZ_CHECK(name.size() <= static_cast<std::size_t>(kNameCapacity));
  FUZZ_CHECK(rank >= 0 && wins >= 0 && losses >= 0);
  const std::string_view head = line.substr(0, line.find(','));
  if (size < 5 || line[0] == ' ' || line[0] == ';') {
    FUZZ_CHECK(!valid && name.empty() && rank == 0 && wins == 0 && losses == 0);
  } else {
    // The name is the part before the first comma, cut to 18 characters.
    FUZZ_CHECK(name == head.substr(0, kNameCapacity));
  }
  if (!valid) FUZZ_CHECK(rank == 0 && wins == 0 && losses == 0);

  // The streaming parser, fed one character at a time, agrees; once settled,
  // more characters change nothing.
  TBracketLineParser parser;
  for (char c : line) parser.Put(c);
  const TParsedLine streamed = parser.Finish();
  FUZZ_CHECK((streamed.Verdict == TLineVerdict::Accepted) == valid);
  FUZZ_CHECK(streamed.Name() == name);
  FUZZ_CHECK(streamed.Rank == rank && streamed.Wins == wins && streamed.Losses == losses);
  FUZZ_CHECK(streamed.NameCut == (head.size() > static_cast<std::size_t>(kNameCapacity) &&
                                  streamed.Verdict != TLineVerdict::LeadingMark &&
                                  streamed.Verdict != TLineVerdict::TooShort));

  // The parser is ready for the next line after Finish.
  for (char c : line) parser.Put(c);
  const TParsedLine again = parser.Finish();
  FUZZ_CHECK(again.Verdict == streamed.Verdict && again.Name() == streamed.Name() &&
             again.Rank == rank && again.Wins == wins && again.Losses == losses);
  return 0;
}
