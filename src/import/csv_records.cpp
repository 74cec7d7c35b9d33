#include "import/csv_records.h"

namespace quintrel {

namespace {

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
        return Fail(line_,
                    "a character after the closing quote of a field; a quote inside "
                    "quotes is written twice (\"\")");
    }
    return true;
  }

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
    record_.Fields.push_back(std::move(field_));
    field_.clear();
    state_ = TCsvState::FieldStart;
    return true;
  }

  void EndRecord() {
    const bool empty_line =
        record_.Fields.empty() && field_.empty() && state_ == TCsvState::FieldStart;
    if (!empty_line) {
      record_.Fields.push_back(std::move(field_));
      record_.Line = record_line_;
      out_.Records.push_back(std::move(record_));
    }
    record_ = TCsvRecord{};
    field_.clear();
    state_ = TCsvState::FieldStart;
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

}  // namespace

TCsvRecords ReadCsvRecords(std::string_view text) {
  TCsvRecords out;
  TCsvSplitter splitter(out);
  for (const char c : text) {
    if (!splitter.Put(c)) return out;
  }
  splitter.Finish();
  return out;
}

}  // namespace quintrel
