// `quintrel-sim check`: compiler-like lines and a summary, JSON that carries
// the same findings, and the exit statuses.
#include <gtest/gtest.h>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <string>

#include "check/bracket_check.h"
#include "data/cp1252.h"
#include "sim_test_support.h"
#include "storage/forwarding_file_api.h"
#include "test_support.h"
#include "tool_runner.h"

namespace quintrel {
namespace {

using nlohmann::json;
using testing::RunExecutable;
using testing::RunTool;
using testing::TToolResult;

// The fixture gives each check test its own empty folder and zeroed tables.
class CheckTest : public testing::TempFolderTest {};

// The field with a record that has no chance in its first line.
std::string BrokenField() {
  // FieldLines is the made-up field, with CR LF after each line.
  const std::string field = testing::FieldLines();
  return "Broken,3,2147483647,2147483647," + field.substr(field.find('\r'));
}

// A short file, its whole report: a note per line, the warnings and errors
// after their line's note, the whole file's finding, the summary.
TEST_F(CheckTest, TextReportIsOneCompilerLikeLinePerFindingAndASummary) {
  // The file holds an escape byte inside a name, a skipped ";" line, the broken record, and UTF-8
  // bytes with no CR LF after the last line.
  testing::WriteFile("short.txt",
                     "Red\x1B[31mTeam,1,20,3,\r\n"
                     ";\r\n"
                     "Broken,3,2147483647,2147483647,\r\n"
                     "Caf\xC3\xA9,2,40,3,");
  const TToolResult tool = RunTool("check short.txt");
  // Exit 3 means the report was written and holds at least one error. Stderr stays empty.
  EXPECT_EQ(tool.ExitCode, 3);
  EXPECT_EQ(tool.Err, "");
  // Control bytes are shown escaped. The UTF-8 bytes appear as their Windows-1252 reading,
  // converted to UTF-8.
  EXPECT_EQ(tool.Out,
            "short.txt:1: note: position 1: Teams slot 1 (South): \"Red\\x1b[31mTeam\" rank 1, "
            "wins 20, losses 3; meets \"Broken\" (line 3) in round 1\n"
            "short.txt:2: note: skipped: begins with \";\" or a space\n"
            "short.txt:3: note: position 2: Teams slot 2 (South): \"Broken\" rank 3, wins "
            "2147483647, losses 2147483647; meets \"Red\\x1b[31mTeam\" (line 1) in round 1\n"
            "short.txt:3: warning: outside what the window's entry accepts: wins 2147483647 (1 "
            "to 39), losses 2147483647 (0 to 39)\n"
            "short.txt:3: error: \"Broken\" has no chance in round 1 (rank 3, wins 2147483647, "
            "losses 2147483647): the Run would stop with \"Floating point division by zero\"\n"
            "short.txt:4: note: position 3: Teams slot 3 (South): \"Caf\xC3\x83\xC2\xA9\" rank 2, "
            "wins 40, losses 3; meets an empty record (no line) in round 1\n"
            "short.txt:4: warning: outside what the window's entry accepts: wins 40 (1 to 39)\n"
            "short.txt:4: warning: the name looks like UTF-8 text for \"Caf\xC3\xA9\"; the file "
            "is read as Windows-1252, where it is \"Caf\xC3\x83\xC2\xA9\"\n"
            "short.txt: warning: only 3 team lines: Teams slots 4 to 64 play as empty records\n"
            "short.txt: 4 lines read: 3 accepted, 1 skipped; 1 error, 4 warnings\n");
}

TEST_F(CheckTest, ExplainsTheSampleFieldWithoutAWarning) {
  testing::WriteFile("brackets.txt", testing::ReadFile(QUINTREL_SAMPLE_BRACKET));
  const TToolResult tool = RunTool("check");
  EXPECT_EQ(tool.ExitCode, 0) << tool.Err;
  // rfind with a start of 0 checks only whether the output begins with this line.
  EXPECT_EQ(tool.Out.rfind("brackets.txt:1: note: position 1: Teams slot 1 (South): ", 0), 0u);
  EXPECT_NE(tool.Out.find("\nbrackets.txt:64: note: position 64: Teams slot 64 (Mid West): "),
            std::string::npos);
  EXPECT_EQ(tool.Out.find(": warning:"), std::string::npos);
  const std::string summary =
      "brackets.txt: 64 lines read: 64 accepted, 0 skipped; 0 errors, 0 warnings\n";
  // The summary must be the output's last line.
  EXPECT_EQ(tool.Out.substr(tool.Out.size() - summary.size()), summary);
}

// The JSON report parses and carries the core check's findings one for one.
TEST_F(CheckTest, JsonCarriesEveryFindingOfTheCheck) {
  std::string file = testing::FieldLines();
  file.replace(0, file.find('\r'), "Caf\xE9 \x80,1,20,3,");  // Windows-1252 bytes
  // The skipped line does not count as accepted. The extra line becomes the 65th accepted one and,
  // per the last findings, a result for Last32 slot 1 whose winner is unknown.
  file += ";\r\nWinner,5,21,3,\r\n";
  testing::WriteFile("field.txt", file);
  const TToolResult tool = RunTool("check field.txt --format json");
  // Warnings alone leave the exit status at 0.
  ASSERT_EQ(tool.ExitCode, 0) << tool.Err;
  const json report = json::parse(tool.Out);
  // The core check on the same file is the reference that the JSON must match finding for finding.
  const TBracketCheck check = CheckBracketFile("field.txt");

  EXPECT_EQ(report.at("file"), "field.txt");
  EXPECT_EQ(report.at("lines_read"), check.LinesRead);
  EXPECT_EQ(report.at("accepted"), 65);
  EXPECT_EQ(report.at("skipped"), 1);
  EXPECT_EQ(report.at("errors"), 0);
  EXPECT_EQ(report.at("warnings"), check.Warnings);
  const json& findings = report.at("findings");
  ASSERT_EQ(findings.size(), check.Findings.size());
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const TFinding& expected = check.Findings[i];
    EXPECT_EQ(findings[i].at("line"), expected.Line) << i;
    EXPECT_EQ(findings[i].at("kind"), FindingId(expected.Kind)) << i;
    EXPECT_EQ(findings[i].at("severity"), SeverityName(SeverityOf(expected.Kind))) << i;
    // The JSON message goes through BytesOfUtf8 before it is compared with the core's message
    // bytes.
    EXPECT_EQ(BytesOfUtf8(findings[i].at("message").get<std::string>()), expected.Message) << i;
  }
  const json& first = findings[0];
  EXPECT_EQ(first.at("position"), 1);
  EXPECT_EQ(first.at("table"), "Teams");
  EXPECT_EQ(first.at("region"), "South");
  // The Windows-1252 name arrives in the JSON as UTF-8 text.
  EXPECT_EQ(first.at("record").at("name"), "Caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(first.at("opponent"), (json{{"slot", 2}, {"line", 2}}));
  const json& result = findings[findings.size() - 2];  // its warning: not T01 or T02
  EXPECT_EQ(findings.back().at("kind"), "unknown-winner");
  EXPECT_EQ(result.at("table"), "Last32");
  EXPECT_EQ(result.at("slot"), 1);
  EXPECT_EQ(result.at("decided"), true);
}

// Refuses to open one file name, as a file without read permission does.
class TUnreadableFile final : public ForwardingFileApi {
 public:
  // Only this one name is refused. Every other path passes through to the real file layer.
  int OpenRead(const std::string& path, int& handle) override {
    if (path == "locked.txt") return EACCES;
    return ForwardingFileApi::OpenRead(path, handle);
  }
};

TEST_F(CheckTest, ExitStatusesAndMessages) {
  testing::WriteFile("field.txt", testing::FieldLines());
  testing::WriteFile("locked.txt", testing::FieldLines());
  testing::WriteFile("bad.txt", BrokenField());
  TUnreadableFile unreadable;
  // The failing layer stays installed until the end of the test. TearDown clears it as well.
  const TScopedFileApi installed(unreadable);
  struct TRow {
    const char* Args;
    int ExitCode;
    const char* Err;
    bool Report;
  };
  const TRow rows[] = {
      {"check field.txt", 0, "", true},
      {"check field.txt --format=json", 0, "", true},
      {"check --bracket bad.txt", 3, "", true},
      {"check bad.txt", 3, "", true},
      {"check bad.txt --format json", 3, "", true},
      {"check", 1,
       "quintrel-sim check: cannot open the bracket file brackets.txt: File not found\n", false},
      {"check missing.txt", 1,
       "quintrel-sim check: cannot open the bracket file missing.txt: File not found\n", false},
      {"check locked.txt", 1,
       "quintrel-sim check: cannot open the bracket file locked.txt: File access denied\n", false},
      {"check .", 1, "quintrel-sim check: cannot open the bracket file .: File access denied\n",
       false},
      {"check a.txt b.txt", 1,
       "quintrel-sim check: unexpected argument 'b.txt'\nTry 'quintrel-sim check --help' for "
       "more information.\n",
       false},
      {"check --format xml", 1,
       "quintrel-sim check: --format: 'xml' is not a format (text or json)\nTry 'quintrel-sim "
       "check --help' for more information.\n",
       false},
  };
  for (const TRow& row : rows) {
    const TToolResult tool = RunTool(row.Args);
    EXPECT_EQ(tool.ExitCode, row.ExitCode) << row.Args;
    EXPECT_EQ(tool.Err, row.Err) << row.Args;
    // Each failure with exit 1 writes nothing to standard output.
    EXPECT_EQ(!tool.Out.empty(), row.Report) << row.Args;
  }
}

TEST_F(CheckTest, ReadErrorExits1WithTheReason) {
  testing::WriteFile("field.txt", testing::FieldLines());
  // Only the first read fails, so the open succeeds and the failure hits the contents.
  testing::FailingFileApi failing(testing::FailingFileApi::Op::Read, 1, EIO);
  const TScopedFileApi installed(failing);
  const TToolResult tool = RunTool("check field.txt");
  EXPECT_EQ(tool.ExitCode, 1);
  // The read fails before any report line is written.
  EXPECT_EQ(tool.Out, "");
  EXPECT_EQ(tool.Err, "quintrel-sim check: field.txt: I/O error 1005\n");
}

// The real program: statuses through the process boundary, lost output.
TEST_F(CheckTest, ExecutableExitStatuses) {
  testing::WriteFile("field.txt", testing::FieldLines());
  testing::WriteFile("bad.txt", BrokenField());
  // The arguments go through a shell, so the redirection discards the report. Only the status is
  // checked.
  EXPECT_EQ(RunExecutable("check field.txt >/dev/null").ExitCode, 0);
  EXPECT_EQ(RunExecutable("check bad.txt >/dev/null").ExitCode, 3);
  EXPECT_EQ(RunExecutable("check missing.txt").ExitCode, 1);
  // Every write to /dev/full fails with no space left, so the report is lost and the program must
  // say so.
  const TToolResult lost = RunExecutable("check bad.txt >/dev/full");
  // Exit 4 marks output that could not be written, apart from the check's own statuses.
  EXPECT_EQ(lost.ExitCode, 4);
  EXPECT_EQ(lost.Err, "quintrel-sim: cannot write the output: No space left on device\n");
}

}  // namespace
}  // namespace quintrel
