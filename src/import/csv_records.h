// Reading a spreadsheet's CSV export into records of fields, each with the
// line it starts on. Commas, quotes and line ends are ASCII in every
// character set the import reads, so the bytes are split first and the
// fields stay bytes; which character set they are in is the caller's
// business (a byte-order mark too).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quintrel {

struct TCsvRecord {
  std::int64_t Line = 0;  // the physical line the record begins on, from 1
  std::vector<std::string> Fields;

  bool operator==(const TCsvRecord&) const = default;
};

struct TCsvRecords {
  std::vector<TCsvRecord> Records;  // empty lines left out
  // The first thing that is not CSV, and its line; Records then holds the
  // records before the one it is in. Empty (and ErrorLine 0) when none.
  std::string Error;
  std::int64_t ErrorLine = 0;
};

// Splits CSV text. A record ends at CR LF, LF or a lone CR outside quotes,
// and an empty line is no record. Fields are separated by commas; a field
// that begins with a double quote runs to the closing quote, "" standing for
// one quote, and may hold commas and line ends; outside that a quote is an
// ordinary character. Fields keep their bytes (spaces included). Errors: a
// character other than a comma or a line end after a closing quote, a quote
// still open at the end of the text. Time and memory linear in the text.
TCsvRecords ReadCsvRecords(std::string_view text);

}  // namespace quintrel
