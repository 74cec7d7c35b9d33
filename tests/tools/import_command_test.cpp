// `quintrel-sim import`: the example CSV gives the sample field, which check
// accepts; findings on stderr with their CSV lines; nothing written on an
// error; --output, --force and --regions; the exit statuses.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "storage/forwarding_file_api.h"
#include "test_support.h"
#include "tool_runner.h"

namespace quintrel {
namespace {

using testing::ReadFile;
using testing::RunExecutable;
using testing::RunTool;
using testing::TToolResult;
using testing::WriteFile;

// Each test starts in its own temporary folder from TempFolderTest. The base SetUp runs first so
// that the folder exists, and then a copy of the sample CSV is written there as field.csv. Tests
// can then edit or replace field.csv without touching the source copy.
class ImportCommandTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    WriteFile("field.csv", ReadFile(QUINTREL_SAMPLE_FIELD_CSV));
  }
};

// The example field, through the program itself: its standard output is the
// sample bracket; written with --output, check finds no error in it.
TEST_F(ImportCommandTest, ExampleFieldImportsAndPassesTheCheck) {
  // With no --output the bracket goes to standard output, and it must match the sample bracket
  // file byte for byte.
  const TToolResult printed = RunExecutable("import field.csv");
  EXPECT_EQ(printed.ExitCode, 0);
  EXPECT_EQ(printed.Err, "");
  EXPECT_EQ(printed.Out, ReadFile(QUINTREL_SAMPLE_BRACKET));

  const TToolResult saved = RunExecutable("import field.csv --output brackets.txt");
  EXPECT_EQ(saved.ExitCode, 0);
  // When the bracket goes to a file, both streams stay empty.
  EXPECT_EQ(saved.Out + saved.Err, "");
  // The saved file must hold exactly what the first run printed, so --output changes only where
  // the bracket goes.
  EXPECT_EQ(ReadFile("brackets.txt"), printed.Out);
  const TToolResult check = RunExecutable("check brackets.txt");
  // The check runs on the file this test just wrote, so import and check must agree on the format.
  EXPECT_EQ(check.ExitCode, 0) << check.Out;
  EXPECT_NE(
      check.Out.find("brackets.txt: 64 lines read: 64 accepted, 0 skipped; 0 errors, 0 warnings"),
      std::string::npos)
      << check.Out;
}

TEST_F(ImportCommandTest, FindingsNameTheirLinesAndAnErrorWritesNothing) {
  std::string csv = ReadFile("field.csv");
  // Line 3 (South seed 2) gets wins that are no number, line 4 a long name.
  const std::size_t line3 = csv.find("South,2,");
  csv.replace(csv.find(",29,", line3), 4, ",29x,");
  const std::size_t line4 = csv.find("South,3,");
  csv.insert(csv.find('"', line4) + 1, "The Famous ");
  WriteFile("field.csv", csv);

  const TToolResult tool = RunTool("import field.csv --output out.txt");
  EXPECT_EQ(tool.ExitCode, 1);
  EXPECT_EQ(tool.Out, "");
  // Findings come in CSV line order as file:line: kind, with a one-line summary after them. One
  // error is enough for exit status 1 and an empty standard output.
  EXPECT_EQ(tool.Err,
            "field.csv:3: error: the wins field \"29x\" is not a whole number from 0 up\n"
            "field.csv:4: warning: the name has more than 18 characters; cut to \"The Famous "
            "Dunmore\"\n"
            "field.csv: 1 error, 1 warning; nothing written\n");
  // Only field.csv remains in the folder, so an error leaves neither out.txt nor any other file
  // behind.
  EXPECT_EQ(testing::FolderEntries(), std::vector<std::string>{"field.csv"});

  // Without the error the warning stays, and the field is written.
  csv.replace(csv.find(",29x,"), 5, ",29,");
  WriteFile("field.csv", csv);
  const TToolResult warned = RunTool("import field.csv");
  EXPECT_EQ(warned.ExitCode, 0);
  EXPECT_EQ(warned.Err,
            "field.csv:4: warning: the name has more than 18 characters; cut to \"The Famous "
            "Dunmore\"\n"
            "field.csv: 0 errors, 1 warning\n");
  // The written bracket carries the name as cut to 18 characters, and its lines end in CRLF.
  EXPECT_NE(warned.Out.find("\r\nThe Famous Dunmore,3,25,9,\r\n"), std::string::npos);
}

// An existing --output file is refused unless --force is given. The refusal exits 1 and keeps the
// old content.
TEST_F(ImportCommandTest, OutputIsReplacedOnlyWithForce) {
  WriteFile("brackets.txt", "mine");
  const TToolResult refused = RunTool("import field.csv --output brackets.txt");
  EXPECT_EQ(refused.ExitCode, 1);
  EXPECT_EQ(refused.Err, "quintrel-sim import: brackets.txt exists; --force replaces it\n");
  EXPECT_EQ(ReadFile("brackets.txt"), "mine");

  const TToolResult forced = RunTool("import field.csv --output brackets.txt --force");
  EXPECT_EQ(forced.ExitCode, 0);
  // With --force the old content is replaced in full by the imported bracket.
  EXPECT_EQ(ReadFile("brackets.txt"), ReadFile(QUINTREL_SAMPLE_BRACKET));
}

TEST_F(ImportCommandTest, RegionsInTheOrderGiven) {
  const TToolResult tool = RunTool(
      std::vector<std::string>{"import", "field.csv", "--regions", "midwest,West,east,SOUTH"});
  EXPECT_EQ(tool.ExitCode, 0) << tool.Err;
  const std::string sample = ReadFile(QUINTREL_SAMPLE_BRACKET);
  // 16 lines of a region: Mid West is last in the sample, first here.
  std::size_t start = 0;
  // This skips 48 CRLF-ended lines, that is 3 regions × 16 lines. start then points at the first
  // Mid West line of the sample.
  for (int line = 0; line < 48; ++line) start = sample.find("\r\n", start) + 2;
  // The output must begin with the sample's tail from that point on, so the Mid West block moves
  // to the front unchanged.
  EXPECT_EQ(tool.Out.substr(0, sample.size() - start), sample.substr(start));
}

// Each case expects status 1 and an empty standard output; only the start of stderr is fixed.
TEST_F(ImportCommandTest, ExitStatuses) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    int exit;
    const char* err;  // the start of stderr
  } cases[] = {
      {"a missing CSV",
       {"import", "none.csv"},
       1,
       "quintrel-sim import: cannot open the CSV file none.csv: File not found\n"},
      {"a folder for a CSV",
       {"import", "."},
       1,
       "quintrel-sim import: cannot open the CSV file .: File access denied\n"},
      {"three regions",
       {"import", "field.csv", "--regions", "South,East,West"},
       1,
       "quintrel-sim import: --regions: 'South,East,West': four region names are needed, "
       "separated by commas; 3 were given\nTry 'quintrel-sim import --help' for more "
       "information.\n"},
      {"--force without --output", {"import", "field.csv", "--force"}, 1, "quintrel-sim import: "},
      {"no CSV named", {"import"}, 1, "quintrel-sim import: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TToolResult tool = RunTool(c.args);
    EXPECT_EQ(tool.ExitCode, c.exit);
    EXPECT_EQ(tool.Out, "");
    // rfind(c.err, 0) == 0 is a starts-with test. Usage text after the fixed prefix, as in the
    // last two cases, does not fail it.
    EXPECT_EQ(tool.Err.rfind(c.err, 0), 0u) << tool.Err;
  }

  // A save that fails leaves no file and exits 4.
  class TRenameFails : public ForwardingFileApi {
    int Rename(const std::string&, const std::string&) override { return EIO; }
  } failing;
  // The failing API stays installed for the rest of the test, through TScopedFileApi.
  TScopedFileApi installed(failing);
  const TToolResult tool = RunTool("import field.csv --output out.txt");
  // A failed write exits with status 4, which keeps it apart from the status 1 of bad input.
  EXPECT_EQ(tool.ExitCode, 4);
  EXPECT_EQ(tool.Err, "quintrel-sim import: cannot write out.txt: I/O error 1005\n");
  // Only field.csv remains, so a failed rename leaves no out.txt and nothing else behind.
  EXPECT_EQ(testing::FolderEntries(), std::vector<std::string>{"field.csv"});
}

// The help text has to tell users that CSV findings end in status 1.
TEST_F(ImportCommandTest, HelpSaysErrorsInTheInputAreBadInput) {
  const TToolResult help = RunTool("import --help");
  EXPECT_EQ(help.ExitCode, 0);
  EXPECT_NE(help.Out.find("Errors in the CSV count as bad input: exit status 1"), std::string::npos)
      << help.Out;
}

}  // namespace
}  // namespace quintrel
