/*
 * Reads a CSV file whole into records and gives the model's readers shared helpers: the input
 * error that names file and line, and column lookup by header name ignoring spaces at either end
 * and ASCII case.
 */
#include "model/csv_file.h"

#include <cerrno>

#include "data/error.h"
#include "pool/csv_lines.h"
#include "storage/file_api.h"
#include "storage/whole_file.h"

namespace quintrel {

namespace {

// A season's games are under a megabyte; every season Kaggle keeps, a few tens.
constexpr std::size_t kLargestCsv = std::size_t{256} << 20;

}  // namespace

TError RowError(const std::string& file, std::int64_t line, const std::string& problem) {
  const std::string where = line > 0 ? file + ":" + std::to_string(line) : file;
  return TError::InputOutputWithMessage(kErrInvalidNumericInput, where + ": " + problem);
}

int HeaderColumn(const TCsvRecord& header, std::string_view name) {
  for (std::size_t c = 0; c < header.Fields.size(); ++c) {
    // When a name repeats in the header the first matching column wins; `name` itself is not
    // trimmed.
    if (LowerAscii(TrimSpaces(header.Fields[c])) == LowerAscii(name)) return static_cast<int>(c);
  }
  return -1;
}

std::string_view FieldOf(const TCsvRecord& row, int column) {
  if (column < 0 || static_cast<std::size_t>(column) >= row.Fields.size()) return {};
  return TrimSpaces(row.Fields[static_cast<std::size_t>(column)]);
}

std::vector<TCsvRecord> ReadCsvFile(const std::string& path) {
  std::string text;
  int error = 0;
  try {
    // A read failure raised as TError is raised again in the row-error form for the whole file.
    error = ReadWholeFile(path, kLargestCsv, text);
  } catch (const TError& failure) {
    throw RowError(path, 0, "cannot read: " + failure.Message());
  }
  // EFBIG is the code for a file over kLargestCsv.
  if (error == EFBIG) throw RowError(path, 0, "cannot read: larger than 256 MiB");
  if (error != 0)
    throw RowError(path, 0, "cannot read: " + InputOutputMessage(FileErrorCode(error)));
  TCsvRecords records = ReadCsvRecords(text);
  if (!records.Error.empty()) throw RowError(path, records.ErrorLine, records.Error);
  return std::move(records.Records);
}

}  // namespace quintrel
