// The CSV reader on any bytes, read as a file through the file layer in
// short reads: the records name lines that exist, in order, none of them
// blank; an error names a line that exists; the file gives what the text
// gives, and the reader that stops at the first problem raises exactly when
// there is one, naming the file and that line; every header field is found
// again by its own name.
//
// Input: the file's bytes; the first byte (when there is one) sets the size
// of the file layer's reads.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/error.h"
#include "fuzz_check.h"
#include "memory_file_api.h"
#include "physical_lines.h"
#include "storage/csv_file.h"

using namespace quintrel;

namespace {

bool IsBlank(const std::string& field) {
  return field.find_first_not_of(" \t") == std::string::npos;
}

void CheckRecords(std::string_view text, const TCsvRecords& read) {
  const std::int64_t lines = fuzz::PhysicalLines(text);
  std::int64_t previous = 0;
  std::size_t field_bytes = 0;
  for (const TCsvRecord& record : read.Records) {
    FUZZ_CHECK(record.Line > previous && record.Line <= lines);
    FUZZ_CHECK(!record.Fields.empty());
    bool blank = true;
    for (const std::string& field : record.Fields) {
      field_bytes += field.size();
      blank = blank && IsBlank(field);
    }
    FUZZ_CHECK(!blank);
    previous = record.Line;
  }
  FUZZ_CHECK(field_bytes <= text.size());  // quotes and commas are not kept
  FUZZ_CHECK(read.Error.empty() == (read.ErrorLine == 0));
  FUZZ_CHECK(read.ErrorLine >= 0 && read.ErrorLine <= lines);
  FUZZ_CHECK(read.ErrorLine == 0 || read.ErrorLine >= previous);
  FUZZ_CHECK(read.ByteOrderMark == (text.substr(0, 3) == "\xEF\xBB\xBF"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t chunk = 1;
  if (!text.empty()) {
    chunk += static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
  }
  const TCsvRecords split = SplitCsv(text);
  CheckRecords(text, split);

  fuzz::TMemoryFileApi files;
  files.ReadChunk = chunk;
  const TScopedFileApi scoped(files);
  files.Files["in.csv"] = std::string(text);
  TCsvRecords read;
  FUZZ_CHECK(ReadCsvFile("in.csv", read) == 0);
  FUZZ_CHECK(read.Records == split.Records && read.Error == split.Error &&
             read.ErrorLine == split.ErrorLine && read.ByteOrderMark == split.ByteOrderMark);
  try {
    FUZZ_CHECK(LoadCsvFile("in.csv") == split.Records);
    FUZZ_CHECK(split.Error.empty());
  } catch (const TError& error) {
    FUZZ_CHECK(!split.Error.empty());
    FUZZ_CHECK(error.Message() == "in.csv:" + std::to_string(split.ErrorLine) + ": " + split.Error);
  }
  FUZZ_CHECK(files.OpenHandles() == 0);

  if (!split.Records.empty()) {
    const TCsvRecord& header = split.Records.front();
    for (std::size_t f = 0; f < header.Fields.size(); ++f) {
      const int found = FindCsvColumn(header, CsvHeaderKey(header.Fields[f]));
      FUZZ_CHECK(found >= 0 && static_cast<std::size_t>(found) <= f);
      FUZZ_CHECK(CsvHeaderKey(header.Fields[static_cast<std::size_t>(found)]) ==
                 CsvHeaderKey(header.Fields[f]));
    }
  }
  return 0;
}
