/*
 * Splits CSV bytes with a per-byte state machine and reads CSV files whole through ReadWholeFile.
 * TCsvSplitter tracks the field being built, the record's fields and the physical line. It appends
 * non-blank records to a TCsvRecords until the first error, which stops the splitting. The raising
 * wrappers turn a failed read or a recorded error into a TError naming the file and line, and the
 * header helpers match column names by their trimmed, lower-case key.
 */
#include "storage/csv_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "data/error.h"
#include "storage/file_api.h"
#include "storage/whole_file.h"

namespace quintrel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsBlankRecord(const TCsvRecord& record) {
  return std::all_of(record.Fields.begin(), record.Fields.end(),
                     [](const std::string& field) { return Trimmed(field).empty(); });
}

// Where the reader stands within a record.
enum class TCsvState {
  FieldStart,    // at the start of a field
  Unquoted,      // inside a field without quotes
  Quoted,        // inside quotes
  QuoteInQuoted  // just after a quote inside quotes: the end, or the first of ""
};

class TCsvSplitter {
 public:
  explicit TCsvSplitter(TCsvRecords& out) : out_(out) {}

  // Takes one byte; false once an error was recorded.
  bool Put(char c) {
    // Line ends are routed before the state switch, so inside quotes they join the field and after
    // a closing quote they end the record; any other byte clears after_cr_.
    if (c == '\r' || c == '\n') return PutLineEnd(c);
    after_cr_ = false;
    switch (state_) {
      case TCsvState::FieldStart:
        if (c == '"') {
          state_ = TCsvState::Quoted;
          quote_line_ = line_;
          return true;
        }
        [[fallthrough]];
      case TCsvState::Unquoted:
        if (c == ',') return EndField();
        field_ += c;
        state_ = TCsvState::Unquoted;
        return true;
      case TCsvState::Quoted:
        if (c == '"') {
          state_ = TCsvState::QuoteInQuoted;
        } else {
          field_ += c;
        }
        return true;
      case TCsvState::QuoteInQuoted:
        if (c == '"') {
          field_ += '"';
          state_ = TCsvState::Quoted;
          return true;
        }
        if (c == ',') return EndField();
        // Returning false makes SplitCsv stop at once, leaving Records with the records completed
        // before this one.
        return Fail(line_,
                    "a character after the closing quote of a field; a quote inside "
                    "quotes is written twice (\"\")");
    }
    return true;
  }

  // Text ending in a line end reaches here with an empty record, which IsBlankRecord drops, so a
  // final LF adds no record.
  void Finish() {
    if (state_ == TCsvState::Quoted) {
      Fail(quote_line_, "a quote opened here is never closed");
      return;
    }
    EndRecord();
  }

 private:
  bool PutLineEnd(char c) {
    if (state_ == TCsvState::Quoted) {
      field_ += c;  // part of the field
    } else if (!(c == '\n' && after_cr_)) {
      EndRecord();
    }
    // A line is counted once for CR LF, and for a line end inside quotes too.
    if (!(c == '\n' && after_cr_)) ++line_;
    after_cr_ = c == '\r';
    return true;
  }

  bool EndField() {
    // The moved-from string has an unspecified value, so it is cleared before the next field
    // starts.
    record_.Fields.push_back(std::move(field_));
    field_.clear();
    state_ = TCsvState::FieldStart;
    return true;
  }

  void EndRecord() {
    record_.Fields.push_back(std::move(field_));
    if (!IsBlankRecord(record_)) {
      record_.Line = record_line_;
      out_.Records.push_back(std::move(record_));
    }
    record_ = TCsvRecord{};
    field_.clear();
    state_ = TCsvState::FieldStart;
    // EndRecord runs before PutLineEnd increments line_, so the next record starts on the
    // following line; a quoted field spanning lines keeps its record's first line.
    record_line_ = line_ + 1;
  }

  bool Fail(std::int64_t line, const char* message) {
    out_.Error = message;
    out_.ErrorLine = line;
    return false;
  }

  TCsvRecords& out_;
  TCsvRecord record_;
  std::string field_;
  TCsvState state_ = TCsvState::FieldStart;
  std::int64_t line_ = 1;         // the line of the byte being read
  std::int64_t record_line_ = 1;  // the line the record began on
  std::int64_t quote_line_ = 1;   // the line of the quote that opened the field
  bool after_cr_ = false;
};

std::vector<TCsvRecord> RecordsOrRaise(TCsvRecords records, const std::string& name) {
  if (!records.Error.empty()) throw CsvLineError(name, records.ErrorLine, records.Error);
  return std::move(records.Records);
}

}  // namespace

TCsvRecords SplitCsv(std::string_view text) {
  TCsvRecords out;
  out.ByteOrderMark = text.substr(0, kByteOrderMark.size()) == kByteOrderMark;
  if (out.ByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  TCsvSplitter splitter(out);
  for (const char c : text) {
    // Finish is skipped after an error, so an unclosed quote cannot replace the first error.
    if (!splitter.Put(c)) return out;
  }
  splitter.Finish();
  return out;
}

TError CsvLineError(const std::string& name, std::int64_t line, const std::string& problem) {
  const std::string where = line > 0 ? name + ":" + std::to_string(line) : name;
  return TError::InputOutputWithMessage(kErrInvalidNumericInput, where + ": " + problem);
}

int ReadCsvFile(const std::string& path, TCsvRecords& records, std::size_t largest) {
  // Reset first, so an open error or a too-large file leaves records empty.
  records = TCsvRecords{};
  std::string text;
  if (const int error = ReadWholeFile(path, largest, text); error != 0) return error;
  records = SplitCsv(text);
  return 0;
}

std::vector<TCsvRecord> LoadCsvFile(const std::string& path, std::size_t largest) {
  const std::string cannot_read = path + ": cannot read: ";
  TCsvRecords records;
  int error = 0;
  try {
    error = ReadCsvFile(path, records, largest);
  } catch (const TError& failure) {
    // A TError from the read or close is raised again with the path and "cannot read" in front of
    // its message.
    throw failure.WithMessage(cannot_read + failure.Message());
  }
  if (error != 0) {
    throw TError::InputOutputWithMessage(FileErrorCode(error), cannot_read + std::strerror(error));
  }
  return RecordsOrRaise(std::move(records), path);
}

std::vector<TCsvRecord> SplitCsvOrRaise(std::string_view text, const std::string& name) {
  return RecordsOrRaise(SplitCsv(text), name);
}

std::string CsvHeaderKey(std::string_view field) {
  std::string key(Trimmed(field));
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

std::vector<int> FindCsvColumns(const TCsvRecord& header,
                                const std::vector<std::string_view>& names) {
  std::vector<std::string> keys;
  for (const std::string_view name : names) keys.push_back(CsvHeaderKey(name));
  std::vector<int> columns;
  for (std::size_t f = 0; f < header.Fields.size(); ++f) {
    // Each header field is compared against every key, so a name repeated in the header gives
    // several columns: header Team, " team ", Seed with names {"TEAM"} gives {0, 1}.
    if (std::ranges::find(keys, CsvHeaderKey(header.Fields[f])) != keys.end()) {
      columns.push_back(static_cast<int>(f));
    }
  }
  return columns;
}

int FindCsvColumn(const TCsvRecord& header, std::string_view name) {
  const std::vector<int> columns = FindCsvColumns(header, {name});
  return columns.empty() ? -1 : columns.front();
}

std::string_view CsvValue(const TCsvRecord& record, int column) {
  // The returned view points into the record's field, so it is valid only while that record and
  // field are unchanged.
  if (column < 0 || static_cast<std::size_t>(column) >= record.Fields.size()) return {};
  return Trimmed(record.Fields[static_cast<std::size_t>(column)]);
}

}  // namespace quintrel
