// quintrel-sim as a command-line tool: usage errors in one sentence with a
// hint, the values an option takes, the exit statuses in --help, output that
// cannot be written, and texts that never pass control characters through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "command.h"
#include "data/cp1252.h"
#include "data/tables.h"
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

class UsageTest : public testing::TempFolderTest {};

struct TUsageCase {
  std::vector<std::string> Args;
  const char* Problem;  // the first line on stderr
};

void PrintTo(const TUsageCase& c, std::ostream* os) {
  for (const std::string& arg : c.Args) *os << "[" << arg << "]";
}

class UsageError : public UsageTest, public ::testing::WithParamInterface<TUsageCase> {};

// One line naming the problem, one pointing to the help of the command it
// is about, status 1, nothing on standard output.
TEST_P(UsageError, NamesTheProblemInOneLineWithAHint) {
  const TUsageCase& c = GetParam();
  const TToolResult tool = RunTool(c.Args);
  EXPECT_EQ(tool.ExitCode, 1);
  EXPECT_EQ(tool.Out, "");
  const bool about_command = !c.Args.empty() && c.Args[0].front() != '-' && c.Args[0] != "walk";
  const std::string invocation = about_command ? "quintrel-sim " + c.Args[0] : "quintrel-sim";
  const std::string hint = "Try '" + invocation + " --help' for more information.\n";
  EXPECT_EQ(tool.Err, std::string(c.Problem) + "\n" + hint);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageError,
    ::testing::Values(
        TUsageCase{{},
                   "quintrel-sim: no command given (commands: run, check, odds, pick, pool, "
                   "import, picture, ratings, backtest)"},
        TUsageCase{{"walk"},
                   "quintrel-sim: unknown command 'walk' (commands: run, check, odds, pick, pool, "
                   "import, picture, ratings, backtest)"},
        TUsageCase{{"--frob"}, "quintrel-sim: unknown option '--frob'"},
        TUsageCase{{"run", "--frobnicate"}, "quintrel-sim run: unknown option '--frobnicate'"},
        TUsageCase{{"run", "-x"}, "quintrel-sim run: unknown option '-x'"},
        TUsageCase{{"run", "extra"}, "quintrel-sim run: unexpected argument 'extra'"},
        TUsageCase{{"run", "--", "--json"}, "quintrel-sim run: unexpected argument '--json'"},
        TUsageCase{{"run", "--state"}, "quintrel-sim run: --state needs a value (N)"},
        TUsageCase{{"run", "--state", "12x"},
                   "quintrel-sim run: --state: '12x' is not a whole number from 0 to 4294967295"},
        TUsageCase{{"run", "--state", "-1"},
                   "quintrel-sim run: --state: '-1' is not a whole number from 0 to 4294967295"},
        TUsageCase{{"run", "--state=4294967296"},
                   "quintrel-sim run: --state: '4294967296' is not a whole number from 0 to "
                   "4294967295"},
        TUsageCase{{"run", "--state="},
                   "quintrel-sim run: --state: '' is not a whole number from 0 to 4294967295"},
        TUsageCase{{"run", "--state", "1", "--state", "2"},
                   "quintrel-sim run: --state given twice"},
        // A value never swallows the next option.
        TUsageCase{{"run", "--seed-text", "--json"},
                   "quintrel-sim run: --seed-text needs a value (TEXT); to give it '--json', write "
                   "--seed-text=--json"},
        TUsageCase{{"run", "--bracket", "--state", "1"},
                   "quintrel-sim run: --bracket needs a value (FILE); to give it '--state', write "
                   "--bracket=--state"},
        TUsageCase{{"run", "--format", "csv"},
                   "quintrel-sim run: --format: 'csv' is not a format (text or json)"},
        TUsageCase{{"run", "--json", "--format", "text"},
                   "quintrel-sim run: --format and --json cannot be used together"},
        TUsageCase{{"run", "--json=yes"}, "quintrel-sim run: --json takes no value"},
        TUsageCase{{"run", "--json", "--json"}, "quintrel-sim run: --json given twice"},
        // The first argument not understood, before what it leads to.
        TUsageCase{{"run", "--state=1", "--frob", "--state", "2"},
                   "quintrel-sim run: unknown option '--frob'"},
        TUsageCase{{"check", "a.txt", "--bracket", "b.txt"},
                   "quintrel-sim check: FILE and --bracket cannot be used together"},
        TUsageCase{{"odds", "--state", "5"}, "quintrel-sim odds: --state requires --sims"},
        TUsageCase{{"odds", "--format", "xml"},
                   "quintrel-sim odds: --format: 'xml' is not a format (text or csv or json)"},
        TUsageCase{{"odds", "--sims"}, "quintrel-sim odds: --sims needs a value (N)"},
        // The argument is shown as typed, its control characters escaped.
        TUsageCase{{"run", "--state", "\xC3\xA9\x1B[2J"},
                   "quintrel-sim run: --state: '\xC3\xA9\\x1b[2J' is not a whole number from 0 "
                   "to 4294967295"}));

// Values as the options take them, read back from the JSON report.
TEST_F(UsageTest, OptionValuesTakeEveryForm) {
  struct TRow {
    std::vector<std::string> Args;
    const char* SeedText;
  };
  const TRow rows[] = {
      {{"--seed-text="}, ""},
      {{"--seed-text", ""}, ""},
      {{"--seed-text=--json"}, "--json"},
      {{"--seed-text=-h"}, "-h"},
      {{"--seed-text", "-5"}, "-5"},                    // one dash: a value, not an option
      {{"--seed-text", "caf\xC3\xA9"}, "caf\xC3\xA9"},  // UTF-8 as typed
      {{}, "0"},
  };
  for (const TRow& row : rows) {
    std::vector<std::string> args = {"run", "--json", "--state=17"};
    args.insert(args.end(), row.Args.begin(), row.Args.end());
    const TToolResult tool = RunTool(args);
    ASSERT_EQ(tool.ExitCode, 0) << tool.Err;
    const json report = json::parse(tool.Out);
    EXPECT_EQ(report.at("seed_text").get<std::string>(), row.SeedText);
    EXPECT_EQ(report.at("state").get<std::uint32_t>(), 17u);
  }
}

// The exit statuses as --help prints them, last (with a blank line), after the
// options of the program and of every command.
TEST_F(UsageTest, HelpListsEveryExitStatus) {
  const std::string statuses =
      "Exit status:\n"
      "  0  done: the Run played through, check found no error, the odds, the bracket or the "
      "pool are printed, the field is imported, the picture is written, the ratings or the "
      "backtest are written\n"
      "  1  bad arguments, a file that cannot be opened or read, an entry or pick-rate file with "
      "a mistake, (import) errors in the CSV, (picture, backtest --picture) an output file that "
      "cannot be written, or (ratings, backtest) a games, ratings or season file with a "
      "mistake\n"
      "  2  run: an error of the game model stopped the Run (the bracket as left is printed); "
      "odds, pick, pool: the field has a record that cannot play, or is too extreme to "
      "simulate; picture: either of these (no picture without chances; a stopped Run is drawn "
      "as left); backtest: a record the Run's model cannot play\n"
      "  3  check: the file holds at least one error\n"
      "  4  the output could not be written (for example a full disk)\n"
      "\n";
  for (const char* args :
       {"--help", "run --help", "check --help", "odds --help", "pick --help", "pool --help",
        "import --help", "picture --help", "ratings --help", "backtest --help"}) {
    const TToolResult tool = RunTool(args);
    EXPECT_EQ(tool.ExitCode, 0) << args;
    ASSERT_GE(tool.Out.size(), statuses.size()) << args;
    EXPECT_EQ(tool.Out.substr(tool.Out.size() - statuses.size()), statuses) << args;
  }
}

// The documentation's exit-status table (the first table with the header
// "| Status | Meaning |" in docs/cli.md, or in README.md while there is no
// docs/cli.md) lists the tool's own statuses, row for row, with its words
// (code spans aside).
TEST_F(UsageTest, DocumentedExitStatusesAreTheToolsOwn) {
  std::string text = testing::ReadFile(QUINTREL_SOURCE_DIR "/docs/cli.md");
  if (text.empty()) text = testing::ReadFile(QUINTREL_SOURCE_DIR "/README.md");
  const std::size_t header = text.find("\n| Status | Meaning |\n");
  ASSERT_NE(header, std::string::npos) << "no exit-status table";
  std::istringstream lines(text.substr(header + 1));
  std::string line;
  std::getline(lines, line);  // the header
  std::getline(lines, line);  // |---|---|
  std::vector<std::pair<int, std::string>> documented;
  while (std::getline(lines, line) && line.rfind("| ", 0) == 0) {
    const std::size_t bar = line.find(" | ", 2);
    ASSERT_NE(bar, std::string::npos) << line;
    ASSERT_EQ(line.substr(line.size() - 2), " |") << line;
    std::string meaning = line.substr(bar + 3, line.size() - 2 - (bar + 3));
    std::erase(meaning, '`');
    documented.emplace_back(std::stoi(line.substr(2, bar - 2)), meaning);
  }
  std::vector<std::pair<int, std::string>> own;
  for (const sim_tool::TExitStatus& status : sim_tool::kExitStatuses) {
    own.emplace_back(status.Code, std::string(status.Meaning));
  }
  EXPECT_EQ(documented, own);
}

// The usage text is made from the options the commands define: every
// option of a command's help is in its usage line, and the program's help
// lists every command's; docs/cli.md's first code block is that text.
TEST_F(UsageTest, UsageTextListsEveryOptionAndTheDocumentationShowsIt) {
  const std::string help = RunTool("--help").Out;
  const std::size_t from = help.find("Usage:\n");
  ASSERT_NE(from, std::string::npos) << help;
  std::vector<std::string> usage;
  std::istringstream lines(help.substr(from + 7));
  for (std::string line; std::getline(lines, line) && line.rfind("  quintrel-sim ", 0) == 0;) {
    usage.push_back(line.substr(2));
  }
  for (const char* command : {"run", "check", "odds", "pick", "pool", "import", "picture"}) {
    const std::string own = RunTool(std::string(command) + " --help").Out;
    const std::size_t at = own.find("Usage: ");
    ASSERT_NE(at, std::string::npos) << command;
    const std::string line = own.substr(at + 7, own.find('\n', at) - at - 7);
    EXPECT_NE(std::find(usage.begin(), usage.end(), line), usage.end()) << line;
    std::istringstream options(own.substr(own.find("\nOptions:\n")));
    for (std::string option_line; std::getline(options, option_line);) {
      if (option_line.rfind("  --", 0) != 0 || option_line.rfind("  --help", 0) == 0) continue;
      const std::string name = option_line.substr(2, option_line.find_first_of(" :", 2) - 2);
      // The name whole, not the start of a longer one ("--out" of "--output").
      const std::string padded = line + " ";
      bool whole = false;
      for (std::size_t found = padded.find(name); found != std::string::npos && !whole;
           found = padded.find(name, found + 1)) {
        whole = padded[found + name.size()] == ' ' || padded[found + name.size()] == ']';
      }
      EXPECT_TRUE(whole) << name << " not in " << line;
    }
  }
  const std::string doc = testing::ReadFile(QUINTREL_SOURCE_DIR "/docs/cli.md");
  const std::size_t block = doc.find("```sh\n");
  ASSERT_NE(block, std::string::npos);
  std::string expected;
  for (const std::string& line : usage) expected += line + "\n";
  EXPECT_EQ(doc.substr(block + 6, doc.find("```", block + 6) - block - 6), expected);
}

// Lost output is never success: the reason on stderr, status 4, whatever the
// command would have returned.
TEST_F(UsageTest, OutputThatCannotBeWrittenEndsWithAMessageAndStatus4) {
  testing::WriteFile("field.txt", testing::FieldLines());
  for (const char* args :
       {"run --state 3", "run --state 3 --json", "run --bracket field.txt --state 3", "--help"}) {
    const TToolResult tool = RunExecutable(std::string(args) + " >/dev/full");
    EXPECT_EQ(tool.ExitCode, 4) << args;
    EXPECT_EQ(tool.Err, "quintrel-sim: cannot write the output: No space left on device\n") << args;
  }
  const TToolResult written = RunExecutable("run --state 3 >/dev/null");
  EXPECT_EQ(written.ExitCode, 0);
  EXPECT_EQ(written.Err, "");
}

// Refuses to open one file name, as a file without read permission does
// (whoever runs the test, also the administrator).
class TUnreadableFile final : public ForwardingFileApi {
 public:
  explicit TUnreadableFile(std::string path) : path_(std::move(path)) {}
  int OpenRead(const std::string& path, int& handle) override {
    if (path == path_) return EACCES;
    return ForwardingFileApi::OpenRead(path, handle);
  }

 private:
  std::string path_;
};

TEST_F(UsageTest, UnreadableDefaultBracketFileIsReportedAndTheRunGoesOn) {
  // A missing default file is the window's usual case: no message.
  const TToolResult missing = RunTool("run --state 5");
  EXPECT_EQ(missing.ExitCode, 0);
  EXPECT_EQ(missing.Err, "");
  EXPECT_EQ(missing.Out.rfind("Bracket: brackets.txt (not found; tables as at start-up)\n", 0), 0u);

  testing::WriteFile("brackets.txt", testing::FieldLines());
  TUnreadableFile unreadable("brackets.txt");
  const TScopedFileApi installed(unreadable);

  const TToolResult tool = RunTool("run --state 5");
  EXPECT_EQ(tool.ExitCode, 0);
  EXPECT_EQ(tool.Err,
            "quintrel-sim run: warning: cannot read brackets.txt: File access denied; the Run "
            "played the tables as at start-up\n");
  EXPECT_EQ(tool.Out.rfind("Bracket: brackets.txt (not read: File access denied; tables as at "
                           "start-up)\n",
                           0),
            0u)
      << tool.Out;
  EXPECT_NE(tool.Out.find("Champion:   (no name)\n"), std::string::npos) << tool.Out;

  // Named on the command line, the file must be read.
  const TToolResult named = RunTool("run --state 5 --bracket brackets.txt");
  EXPECT_EQ(named.ExitCode, 1);
  EXPECT_EQ(named.Out, "");
  EXPECT_EQ(named.Err,
            "quintrel-sim run: cannot open the bracket file brackets.txt: File access denied\n");
}

// Every command that reads a bracket file reads it through one path: the same
// statuses and messages, each with the command's own prefix; only what a
// missing brackets.txt means differs (check has nothing to check).
TEST_F(UsageTest, EveryCommandOpensItsBracketFileAlike) {
  testing::WriteFile("field.txt", testing::FieldLines());
  struct TRow {
    const char* Command;         // with the arguments it needs besides the file
    const char* EmptyFieldNote;  // the end of the warning; nullptr: missing is an error
  };
  const TRow rows[] = {{"run --state 5", "the Run played the tables as at start-up"},
                       {"odds", "the odds are those of the empty field"},
                       {"check", nullptr}};
  for (const TRow& row : rows) {
    const std::string command = row.Command;
    const std::string prefix = "quintrel-sim " + command.substr(0, command.find(' ')) + ": ";
    SCOPED_TRACE(command);
    const TToolResult missing = RunTool(command);
    const TToolResult named = RunTool(command + " --bracket missing.txt");
    EXPECT_EQ(named.ExitCode, 1);
    EXPECT_EQ(named.Out, "");
    EXPECT_EQ(named.Err, prefix + "cannot open the bracket file missing.txt: File not found\n");
    {
      testing::WriteFile("brackets.txt", testing::FieldLines());
      TUnreadableFile unreadable("brackets.txt");
      const TScopedFileApi installed(unreadable);
      const TToolResult denied = RunTool(command);
      if (row.EmptyFieldNote != nullptr) {
        EXPECT_EQ(missing.ExitCode, 0);
        EXPECT_EQ(missing.Err, "");
        EXPECT_EQ(denied.ExitCode, 0);
        EXPECT_EQ(denied.Err, prefix + "warning: cannot read brackets.txt: File access denied; " +
                                  row.EmptyFieldNote + "\n");
      } else {
        EXPECT_EQ(missing.ExitCode, 1);
        EXPECT_EQ(missing.Err,
                  prefix + "cannot open the bracket file brackets.txt: File not found\n");
        EXPECT_EQ(denied.ExitCode, 1);
        EXPECT_EQ(denied.Err,
                  prefix + "cannot open the bracket file brackets.txt: File access denied\n");
      }
      std::remove("brackets.txt");
    }
    testing::FailingFileApi failing(testing::FailingFileApi::Op::Read, 1, EIO);
    const TScopedFileApi installed(failing);
    const TToolResult read_error = RunTool(command + " --bracket field.txt");
    EXPECT_EQ(read_error.ExitCode, 1);
    EXPECT_EQ(read_error.Out, "");
    EXPECT_EQ(read_error.Err, prefix + "field.txt: I/O error 1005\n");
  }
}

// Names are bytes: the text report shows them as the window does and escapes
// every control character, so no escape sequence reaches the terminal; JSON
// escapes them as JSON does and gives the bytes back.
TEST_F(UsageTest, ControlCharactersInNamesAreEscapedInTheTextReport) {
  struct TRow {
    std::string Name;  // the bytes in the file
    std::string Shown;
  };
  const TRow rows[] = {
      {"Red\x1B[31mTeam", "Red\\x1b[31mTeam"},
      {"Bell\x07Tab\tDel\x7F", "Bell\\x07Tab\\x09Del\\x7f"},
      {"CSI\x9B"
       "2J",
       "CSI\xE2\x80\xBA"
       "2J"},  // 0x9B is a printable quotation mark
      {"C1\x81\x8D\x8F\x90\x9D", "C1\\u0081\\u008d\\u008f\\u0090\\u009d"},
      {"Euro\x80 Back\\slash", "Euro\xE2\x82\xAC Back\\\\slash"},
      {"LF\nin a name", "LF\\x0ain a name"},  // a lone LF is no line end
  };
  std::string file;
  for (std::size_t k = 0; k < std::size(rows); ++k) {
    file += rows[k].Name + "," + std::to_string(k + 1) + ",20,3,\r\n";
  }
  for (std::size_t k = std::size(rows); k < 64; ++k) file += ",0,0,0,\r\n";
  // Each named team is placed into Last32 as decided, so every name shows.
  for (std::size_t k = 0; k < std::size(rows); ++k) file += rows[k].Name + ",1,21,3,\r\n";
  testing::WriteFile("names.txt", file);

  const TToolResult text = RunTool("run --bracket names.txt --state 9");
  ASSERT_EQ(text.ExitCode, 0) << text.Err;
  for (const TRow& row : rows) {
    EXPECT_NE(text.Out.find(row.Shown), std::string::npos) << row.Shown << "\n" << text.Out;
  }
  for (const char c : text.Out) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(byte >= 0x20 || c == '\n') << "control byte " << int{byte} << " passed through";
    if (byte < 0x20 && c != '\n') break;
  }
  EXPECT_EQ(text.Out.find("\xC2\x9B"), std::string::npos);  // no C1 control either

  const TToolResult as_json = RunTool("run --bracket names.txt --state 9 --json");
  ASSERT_EQ(as_json.ExitCode, 0) << as_json.Err;
  EXPECT_NE(as_json.Out.find("Red\\u001b[31mTeam"), std::string::npos);
  const json last32 = json::parse(as_json.Out).at("tables").at("Last32");
  for (std::size_t k = 0; k < std::size(rows); ++k) {
    EXPECT_EQ(BytesOfUtf8(last32[k].at("name").get<std::string>()), rows[k].Name) << k;
  }
}

// The odds name their teams the same way, and warn alike about an unreadable
// brackets.txt.
TEST_F(UsageTest, OddsShowNamesAsTheRunDoesAndWarnAlike) {
  std::string field = testing::FieldLines();
  field.replace(0, field.find('\r'), "Euro\x80\x1B[2J,1,30,2,");
  testing::WriteFile("brackets.txt", field);
  const TToolResult text = RunTool("odds");
  ASSERT_EQ(text.ExitCode, 0) << text.Err;
  EXPECT_NE(text.Out.find("Euro\xE2\x82\xAC\\x1b[2J"), std::string::npos) << text.Out;
  EXPECT_EQ(text.Out.find('\x1B'), std::string::npos);
  const TToolResult as_json = RunTool("odds --format json");
  ASSERT_EQ(as_json.ExitCode, 0) << as_json.Err;
  EXPECT_EQ(BytesOfUtf8(json::parse(as_json.Out).at("entrants")[0].at("name").get<std::string>()),
            "Euro\x80\x1B[2J");

  TUnreadableFile unreadable("brackets.txt");
  const TScopedFileApi installed(unreadable);
  const TToolResult denied = RunTool("odds");
  EXPECT_EQ(denied.ExitCode, 0);
  EXPECT_EQ(
      denied.Err,
      "quintrel-sim odds: warning: cannot read brackets.txt: File access denied; the odds are "
      "those of the empty field\n");
  const TToolResult named = RunTool("odds --bracket brackets.txt");
  EXPECT_EQ(named.ExitCode, 1);
  EXPECT_EQ(named.Err,
            "quintrel-sim odds: cannot open the bracket file brackets.txt: File access denied\n");
}

// Arguments are UTF-8 as the shell gives them: shown as typed, escaped only
// where they hold control characters, and quoted so that the replay line
// pastes back the same bytes.
TEST_F(UsageTest, ArgumentsAreShownAsTyped) {
  const std::string path =
      "f\xC3\xAF"
      "eld.txt";
  testing::WriteFile(path, testing::FieldLines());
  const TToolResult tool =
      RunTool({"run", "--bracket", path, "--state", "4", "--seed-text", "caf\xC3\xA9\x1B[0m"});
  ASSERT_EQ(tool.ExitCode, 0) << tool.Err;
  EXPECT_EQ(tool.Out.rfind("Bracket: f\xC3\xAF"
                           "eld.txt\n",
                           0),
            0u)
      << tool.Out;
  EXPECT_NE(tool.Out.find("Replay: quintrel-sim run --state 4 --seed-text=$'caf\xC3\xA9\\x1b[0m' "
                          "--bracket='f\xC3\xAF"
                          "eld.txt'\n"),
            std::string::npos)
      << tool.Out;
}

}  // namespace
}  // namespace quintrel
