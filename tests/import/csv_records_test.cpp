// The CSV reader: records and their lines for every way a spreadsheet ends
// lines and quotes fields, and the two ways text is not CSV.
#include "import/csv_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quintrel {

// Gives googletest a readable form of a record, its line and then each field in brackets, such as
// "2: [c] [d]", for the report when a comparison fails.
void PrintTo(const TCsvRecord& record, std::ostream* out) {
  *out << record.Line << ":";
  for (const std::string& field : record.Fields) *out << " [" << field << "]";
}

namespace {

// An ErrorLine of 0 with an empty Error means the text reads without error. Records holds what was
// read before any error, which the error cases keep.
struct TRecordCase {
  const char* What;
  std::string Text;
  std::vector<TCsvRecord> Records;
  std::int64_t ErrorLine = 0;
  const char* Error = "";
};

TEST(CsvRecordsTest, RecordsFieldsAndLines) {
  const TRecordCase cases[] = {
      {"CR LF", "a,b\r\nc,d\r\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"LF, no line end at the end", "a,b\nc,d", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"a lone CR", "a\rb\r", {{1, {"a"}}, {2, {"b"}}}},
      {"empty lines are no records", "\r\n\na\r\n\r\nb\n\n", {{3, {"a"}}, {5, {"b"}}}},
      {"empty fields stay", "a,,\n,\n", {{1, {"a", "", ""}}, {2, {"", ""}}}},
      {"spaces are kept", " a , b \n", {{1, {" a ", " b "}}}},
      {"quoted: commas, doubled quotes, an empty field",
       "\"x,y\",\"say \"\"hi\"\"\",\"\"\n",
       {{1, {"x,y", "say \"hi\"", ""}}}},
      {"a line end inside quotes belongs to the field; the record keeps its first line",
       "\"two\r\nlines\",z\nnext\n",
       {{1, {"two\r\nlines", "z"}}, {3, {"next"}}}},
      {"a quote inside an unquoted field is a character", "ab\"c,d\n", {{1, {"ab\"c", "d"}}}},
      {"bytes of any character set pass",
       "Monta\xF1"
       "a,\xC3\xB1\n",
       {{1,
         {"Monta\xF1"
          "a",
          "\xC3\xB1"}}}},
      {"a character after the closing quote",
       "ok\n\"abc\"x,d\nmore\n",
       {{1, {"ok"}}},
       2,
       "a character after the closing quote of a field; a quote inside quotes is written twice "
       "(\"\")"},
      {"a quote never closed: the line it opened on",
       "a\nb,\"open\nmore\r\nstill",
       {{1, {"a"}}},
       2,
       "a quote opened here is never closed"},
  };
  for (const TRecordCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TCsvRecords read = ReadCsvRecords(c.Text);
    EXPECT_EQ(read.Records, c.Records);
    EXPECT_EQ(read.ErrorLine, c.ErrorLine);
    EXPECT_EQ(read.Error, c.Error);
  }
}

}  // namespace
}  // namespace quintrel
