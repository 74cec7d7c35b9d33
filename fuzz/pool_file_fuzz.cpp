// The pool file reader on any text, against a field with decided slots: it
// either raises an input error naming the file and a line that exists (or
// none, for a missing pick or no entries), or gives consistent entries under
// distinct names, in the order of their first lines, that the file
// PoolFileCsv writes reads back as the same; the same entries named twice
// are refused at the first one repeated.
//
// Input: the pool file's bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/error.h"
#include "decided_field.h"
#include "fuzz_check.h"
#include "physical_lines.h"
#include "pool/entry.h"
#include "pool/pool_file.h"
#include "sim/odds_field.h"

using namespace quintrel;

namespace {

// The line a message "pool.csv:<line>: ..." names, 0 for "pool.csv: ...".
std::int64_t MessageLine(const std::string& message) {
  FUZZ_CHECK(message.rfind("pool.csv:", 0) == 0);
  if (message.size() > 9 && message[9] == ' ') return 0;
  std::size_t digits = 0;
  const std::int64_t line = std::stoll(message.substr(9), &digits);
  FUZZ_CHECK(message.compare(9 + digits, 2, ": ") == 0);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TOddsField field = fuzz::DecidedSlotsField(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<TNamedEntry> entries;
  try {
    entries = ParsePoolFile(text, "pool.csv", field);
  } catch (const TError& error) {
    FUZZ_CHECK(error.Code() == kErrInvalidNumericInput);
    const std::string& message = error.Message();
    const std::int64_t line = MessageLine(message);
    FUZZ_CHECK(line <= fuzz::PhysicalLines(text));
    if (line == 0) {
      FUZZ_CHECK(message.rfind("pool.csv: no entries", 0) == 0 ||
                 (message.rfind("pool.csv: entry \"", 0) == 0 &&
                  message.find("\": no pick for ") != std::string::npos));
    }
    return 0;
  }
  FUZZ_CHECK(!entries.empty());
  std::int64_t previous = 0;
  for (const TNamedEntry& entry : entries) {
    FUZZ_CHECK(!entry.Name.empty());
    FUZZ_CHECK(entry.File == "pool.csv");
    FUZZ_CHECK(entry.Line > previous && entry.Line <= fuzz::PhysicalLines(text));
    previous = entry.Line;
    FUZZ_CHECK(!CheckEntry(field, entry.Entry));
  }
  CheckEntryNames(entries);  // distinct names: raising here fails the run
  const std::string written = PoolFileCsv(field, entries, TSlotChances{}, TScoring{}, "record");
  const std::vector<TNamedEntry> again = ParsePoolFile(written, "pool.csv", field);
  FUZZ_CHECK(again.size() == entries.size());
  for (std::size_t e = 0; e < entries.size(); ++e) {
    FUZZ_CHECK(again[e].Name == entries[e].Name);
    FUZZ_CHECK(again[e].Entry == entries[e].Entry);
  }
  std::vector<TNamedEntry> twice = entries;
  twice.insert(twice.end(), again.begin(), again.end());
  try {
    CheckEntryNames(twice);
    FUZZ_CHECK(false);
  } catch (const TError& error) {
    FUZZ_CHECK(error.Message() ==
               "pool.csv:" + std::to_string(again[0].Line) + ": entry \"" + again[0].Name +
                   "\": named again (first in pool.csv:" + std::to_string(entries[0].Line) + ")");
  }
  return 0;
}
