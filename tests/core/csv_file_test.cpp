// The CSV reader: records and their lines for every way a spreadsheet ends
// lines and quotes fields, the two ways text is not CSV, the header lookup,
// and the file read through the file layer, failures included.
#include "storage/csv_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "data/error.h"
#include "test_support.h"

namespace quintrel {

// Lets gtest print a record as its line and bracketed fields; defined in namespace quintrel so
// argument-dependent lookup finds it.
void PrintTo(const TCsvRecord& record, std::ostream* out) {
  *out << record.Line << ":";
  for (const std::string& field : record.Fields) *out << " [" << field << "]";
}

namespace {

// ErrorLine 0 and an empty Error expect text that is valid CSV.
struct TRecordCase {
  const char* What;
  std::string Text;
  std::vector<TCsvRecord> Records;
  std::int64_t ErrorLine = 0;
  const char* Error = "";
  bool ByteOrderMark = false;
};

TEST(CsvRecordsTest, RecordsFieldsAndLines) {
  const TRecordCase cases[] = {
      {"CR LF", "a,b\r\nc,d\r\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"LF, no line end at the end", "a,b\nc,d", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"a lone CR", "a\rb\r", {{1, {"a"}}, {2, {"b"}}}},
      {"empty lines are no records", "\r\n\na\r\n\r\nb\n\n", {{3, {"a"}}, {5, {"b"}}}},
      {"empty fields stay; a record of blank fields is none",
       "a,,\n, \t,\n\"\",\" \"\n",
       {{1, {"a", "", ""}}}},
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
      {"a byte-order mark is dropped and noted",
       "\xEF\xBB\xBF"
       "a,b\n",
       {{1, {"a", "b"}}},
       0,
       "",
       true},
      {"a byte-order mark only at the start",
       "a\n\xEF\xBB\xBF\n",
       {{1, {"a"}}, {2, {"\xEF\xBB\xBF"}}}},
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
    const TCsvRecords read = SplitCsv(c.Text);
    EXPECT_EQ(read.Records, c.Records);
    EXPECT_EQ(read.ErrorLine, c.ErrorLine);
    EXPECT_EQ(read.Error, c.Error);
    EXPECT_EQ(read.ByteOrderMark, c.ByteOrderMark);
  }
}

// Names match after trimming and ignoring case, but a space never matches an underscore, so "Team
// Name" is not found. FindCsvColumn gives the first match. FindCsvColumns gives each column
// matching any name, in header order. CsvValue gives the trimmed field, or "" out of range.
TEST(CsvRecordsTest, HeaderColumnsAreFoundIgnoringCaseSpacesAndOrder) {
  const TCsvRecord header{1, {"Rd7_Pick", " TEAM_name ", "x", "team_name", "Team Name"}};
  EXPECT_EQ(FindCsvColumn(header, "team_name"), 1);
  EXPECT_EQ(FindCsvColumn(header, "rd7_pick"), 0);
  EXPECT_EQ(FindCsvColumn(header, "rd2_pick"), -1);
  EXPECT_EQ(FindCsvColumns(header, {"team_name", "x"}), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(CsvValue(header, 1), "TEAM_name");
  EXPECT_EQ(CsvValue(header, 5), "");
  EXPECT_EQ(CsvValue(header, -1), "");
}

class CsvFileTest : public testing::TempFolderTest {};

// What each reader meets: the records, or an error naming the file and,
// for text that is not CSV, the line.
TEST_F(CsvFileTest, ReadThroughTheFileLayerOrAnErrorNamingTheFileAndLine) {
  // The byte-order mark is dropped and the quoted comma stays in the field.
  testing::WriteFile("ok.csv", "\xEF\xBB\xBFteam,seed\r\n\"A, B\",1\r\n");
  testing::WriteFile("broken.csv", "a\nb\n\"c\"d\n");
  EXPECT_EQ(LoadCsvFile("ok.csv"),
            (std::vector<TCsvRecord>{{1, {"team", "seed"}}, {2, {"A, B", "1"}}}));
  struct TCase {
    const char* Path;
    const char* Message;
    int Code;
  };
  // Each message starts with the path; the CSV fault adds its line, the others the system's text,
  // and the code tells the kind.
  const TCase cases[] = {
      {"broken.csv",
       "broken.csv:3: a character after the closing quote of a field; a quote inside quotes is "
       "written twice (\"\")",
       kErrInvalidNumericInput},
      {"none.csv", "none.csv: cannot read: No such file or directory", kErrFileNotFound},
      // A folder is refused without being read.
      {".", ".: cannot read: Permission denied", kErrAccessDenied},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    try {
      LoadCsvFile(c.Path);
      ADD_FAILURE() << "no error";
    } catch (const TError& error) {
      EXPECT_EQ(error.Message(), c.Message);
      EXPECT_EQ(error.Code(), c.Code);
    }
  }
}

// A failed read or close is raised by both readers, with the path in front of the system's text
// and FileErrorCode(EIO) as code. A file one byte over kLargestCsv is refused by ReadCsvFile
// through its return value, EFBIG, with no record read.
TEST_F(CsvFileTest, AFailedReadOrCloseIsRaisedAndATooLargeFileRefused) {
  testing::WriteFile("ok.csv", "a,b\n");
  for (const auto op : {testing::FailingFileApi::Op::Read, testing::FailingFileApi::Op::Close}) {
    testing::FailingFileApi failing(op, 1, EIO);
    const TScopedFileApi scoped(failing);
    TCsvRecords records;
    EXPECT_THROW(ReadCsvFile("ok.csv", records), TError);
    // A fresh layer, so the failure count starts again for LoadCsvFile.
    testing::FailingFileApi failing_again(op, 1, EIO);
    const TScopedFileApi scoped_again(failing_again);
    try {
      LoadCsvFile("ok.csv");
      ADD_FAILURE() << "no error";
    } catch (const TError& error) {
      // rfind from position 0 returning 0 means the message begins with that prefix.
      EXPECT_EQ(error.Message().rfind("ok.csv: cannot read: ", 0), 0u) << error.Message();
      EXPECT_EQ(error.Code(), FileErrorCode(EIO));
    }
  }
  testing::WriteFile("large.csv", std::string(kLargestCsv + 1, 'x'));
  TCsvRecords records;
  EXPECT_EQ(ReadCsvFile("large.csv", records), EFBIG);
  EXPECT_TRUE(records.Records.empty());
  EXPECT_THROW(LoadCsvFile("large.csv"), TError);
}

}  // namespace
}  // namespace quintrel
