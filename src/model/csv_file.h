// The one place the model's readers get a CSV file's rows: the file read
// whole through the file layer and split into records, each with its line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/error.h"
#include "import/csv_records.h"

namespace quintrel {

// The records of the CSV file at path (empty lines left out), header first.
// Raises an input error (TError, kErrInvalidNumericInput) "<path>: cannot
// read: <reason>" when the file cannot be opened or read or is larger than
// 256 MiB, and "<path>:<line>: <problem>" when the text is not CSV.
std::vector<TCsvRecord> ReadCsvFile(const std::string& path);

// The input error of a row: "<file>:<line>: <problem>" ("<file>: <problem>"
// for line 0, the whole file).
TError RowError(const std::string& file, std::int64_t line, const std::string& problem);

// The header's column named `name`, ignoring ASCII case and spaces at either
// end; -1 when there is none.
int HeaderColumn(const TCsvRecord& header, std::string_view name);

// A row's field in that column without spaces at either end; empty when the
// row is shorter or column is -1.
std::string_view FieldOf(const TCsvRecord& row, int column);

}  // namespace quintrel
