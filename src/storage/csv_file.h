// The one CSV reader: every CSV file the system takes (a spreadsheet's
// field, pool entries, pick rates, and any kind that comes next) is split
// here into records of fields, each with the line it starts on, and read
// through the file layer (file_api.h). Commas, quotes and line ends are
// ASCII in every character set the files come in, so the bytes are split
// first and the fields stay bytes; which character set they are in is the
// caller's business.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/error.h"

namespace quintrel {

struct TCsvRecord {
  std::int64_t Line = 0;  // the physical line the record begins on, from 1
  std::vector<std::string> Fields;

  bool operator==(const TCsvRecord&) const = default;
};

struct TCsvRecords {
  std::vector<TCsvRecord> Records;  // blank records left out
  bool ByteOrderMark = false;       // the text began with UTF-8's, which was dropped
  // The first thing that is not CSV, and its line; Records then holds the
  // records before the one it is in. Empty (and ErrorLine 0) when none.
  std::string Error;
  std::int64_t ErrorLine = 0;
};

// The largest CSV file ReadCsvFile takes unless told otherwise: a field,
// entries and pick rates are a few kilobytes, so anything this large is
// another file. A season's games are under a megabyte, and a file of every
// season Kaggle keeps a few tens: the games readers take up to
// kLargestGamesCsv.
inline constexpr std::size_t kLargestCsv = std::size_t{16} << 20;
inline constexpr std::size_t kLargestGamesCsv = std::size_t{256} << 20;

// Splits CSV text. A UTF-8 byte-order mark at the start is dropped. A record
// ends at CR LF, LF or a lone CR outside quotes; a record whose fields are
// all blank (nothing but spaces and tabs, an empty line too) is no record.
// Fields are separated by commas; a field that begins with a double quote
// runs to the closing quote, "" standing for one quote, and may hold commas
// and line ends; outside that a quote is an ordinary character. Fields keep
// their bytes (spaces included). Errors: a character other than a comma or a
// line end after a closing quote, a quote still open at the end of the text.
// Time and memory linear in the text.
TCsvRecords SplitCsv(std::string_view text);

// Reads the CSV file at path through the file layer and splits it. Returns 0,
// or the operating-system error of an open that failed (records then empty),
// or EFBIG for a file of more than kLargestCsv bytes (records then empty). A
// failed read or close raises the input/output error. What is not CSV is
// left in Error and ErrorLine.
int ReadCsvFile(const std::string& path, TCsvRecords& records, std::size_t largest = kLargestCsv);

// For the readers that stop at the first problem: the records SplitCsv
// makes of text, or an input/output error (code kErrInvalidNumericInput)
// "<name>:<line>: <what is not CSV>".
std::vector<TCsvRecord> SplitCsvOrRaise(std::string_view text, const std::string& name);

// ReadCsvFile for the readers that stop at the first problem: the records of
// the file at path, or an input/output error naming the file: "<path>:
// cannot read: <reason>" (the reason as the operating system words it) when
// it cannot be read or is too large, "<path>:<line>: <what is not CSV>"
// (code kErrInvalidNumericInput) otherwise.
std::vector<TCsvRecord> LoadCsvFile(const std::string& path, std::size_t largest = kLargestCsv);

// The input error of a file's line as the readers word it, code
// kErrInvalidNumericInput: "<name>:<line>: <problem>", or "<name>: <problem>"
// for line 0 (the file as a whole).
TError CsvLineError(const std::string& name, std::int64_t line, const std::string& problem);

// A header field as it is matched: without spaces and tabs at either end,
// ASCII letters in lower case.
std::string CsvHeaderKey(std::string_view field);

// The columns of a header whose field matches one of names, both compared
// as CsvHeaderKey makes them (ignoring ASCII case and spaces at either end),
// in column order, from 0.
std::vector<int> FindCsvColumns(const TCsvRecord& header,
                                const std::vector<std::string_view>& names);

// The first column FindCsvColumns finds for one name, or -1.
int FindCsvColumn(const TCsvRecord& header, std::string_view name);

// The field of a record in column, without spaces and tabs at either end;
// "" for a column the record does not reach or -1.
std::string_view CsvValue(const TCsvRecord& record, int column);

}  // namespace quintrel
