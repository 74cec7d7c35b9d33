// `quintrel-sim picture` in-process and as the built program: each format
// written and read back, a --state picture against `run --state`'s own
// report, standard output, and the one-line errors that leave no file.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "picture/picture_bracket.h"
#include "picture/render/picture_loader.h"
#include "picture_checks.h"
#include "test_support.h"
#include "tool_runner.h"

namespace quintrel {
namespace {

using testing::RunExecutable;
using testing::RunTool;
using testing::TToolResult;

// Each test starts with the sample bracket copied to brackets.txt, the field the picture command
// reads by default, so FolderEntries lists only that file until a test writes more.
class PictureCommandTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    testing::WriteFile("brackets.txt", testing::ReadFile(QUINTREL_SAMPLE_BRACKET));
  }
};

// Reads four bytes starting at at as a big-endian unsigned number; the cast to unsigned char stops
// bytes above 127 from sign-extending. For example, bytes 00 00 09 60 give 2400.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Gives the name a slot displays: its title if it has one, otherwise its text.
std::string Shown(const testing::TSvgText& text) {
  return text.Title.empty() ? text.Text : text.Title;
}

TEST_F(PictureCommandTest, WritesEachFormatByItsExtension) {
  const TToolResult svg = RunTool("picture --output field.svg");
  ASSERT_EQ(svg.ExitCode, 0) << svg.Err;
  // Writing to a file prints nothing on either stream.
  EXPECT_EQ(svg.Out + svg.Err, "");
  const testing::TSvgDocument document = testing::ParseSvg(testing::ReadFile("field.svg"));
  ASSERT_TRUE(document.WellFormed) << document.Error;
  EXPECT_EQ(document.Count("Harbor City"), 1);
  EXPECT_EQ(document.Count("Quintrel 2015"), 1);
  // Text ids are the table and the slot joined by '-', and a trailing -chance marks the chance
  // printed beside a pick.
  EXPECT_NE(document.Find("Teams-1-chance"), nullptr);

  ASSERT_EQ(RunTool("picture --output field.pdf --paper letter").ExitCode, 0);
  EXPECT_TRUE(testing::ReadFile("field.pdf").starts_with("%PDF-"));

  // Checks the default width of 2400 and --width 800. A PNG signature is one byte followed by
  // "PNG", and the IHDR width starts at byte 16, after the 8-byte signature and the chunk's length
  // and type.
  for (const auto& [args, width] : {std::pair<std::string, int>{"", 2400}, {" --width 800", 800}}) {
    ASSERT_EQ(RunTool("picture --output field.png" + args).ExitCode, 0);
    const std::string png = testing::ReadFile("field.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(BigEndian32(png, 16), static_cast<std::uint32_t>(width));
  }
  // --format overrides the extension.
  ASSERT_EQ(RunTool("picture --output field.txt --format pdf").ExitCode, 0);
  EXPECT_TRUE(testing::ReadFile("field.txt").starts_with("%PDF-"));
}

TEST_F(PictureCommandTest, StatePictureShowsExactlyTheWinnersRunReports) {
  // The states cover zero, small and mid values and 4294967295, the largest 32-bit unsigned value.
  const char* const states[] = {"0", "5", "2015", "4294967295"};
  for (const char* state : states) {
    for (const std::string seed : {"0", "17"}) {
      SCOPED_TRACE(std::string(state) + " " + seed);
      const TToolResult run =
          RunTool(std::string("run --format json --state ") + state + " --seed-text " + seed);
      ASSERT_EQ(run.ExitCode, 0) << run.Err;
      const TToolResult picture = RunTool(std::string("picture --output - --state ") + state +
                                          " --seed-text " + seed + " --title Run");
      ASSERT_EQ(picture.ExitCode, 0) << picture.Err;
      const testing::TSvgDocument svg = testing::ParseSvg(picture.Out);
      ASSERT_TRUE(svg.WellFormed) << svg.Error;
      // Each table maps to its records in slot order, so record k is the picture's text with id
      // table-(k+1).
      const nlohmann::json tables = nlohmann::json::parse(run.Out)["tables"];
      int slots = 0;
      for (const auto& [table, records] : tables.items()) {
        for (std::size_t k = 0; k < records.size(); ++k, ++slots) {
          const std::string id = table + "-" + std::to_string(k + 1);
          const testing::TSvgText* text = svg.Find(id);
          ASSERT_NE(text, nullptr) << id;
          EXPECT_EQ(Shown(*text), records[k]["name"].get<std::string>()) << id;
        }
      }
      // The matched slots must add up to kFlatSlots, so no table of the report is left unchecked.
      EXPECT_EQ(slots, kFlatSlots);
      bool footer = false;
      for (const testing::TSvgText& text : svg.Texts) {
        // The footer quotes the seed text between the typographic quotes U+201C and U+201D.
        footer |= text.Text.starts_with(std::string("A Run of brackets.txt from state ") + state +
                                        ", seed text \u201C" + seed + "\u201D");
      }
      EXPECT_TRUE(footer);
    }
  }
}

TEST_F(PictureCommandTest, ErrorsAreOneLineAndLeaveNoFile) {
  const struct {
    const char* Args;
    const char* Message;
  } cases[] = {
      {"picture --output bracket.jpg",
       "quintrel-sim picture: bracket.jpg: a picture's name ends in .svg, .pdf or .png (or give "
       "--format)\n"},
      {"picture --output missing/bracket.svg",
       "quintrel-sim picture: missing/bracket.svg: File not found\n"},
      {"picture --output bracket.png --bracket absent.txt",
       "quintrel-sim picture: cannot open the bracket file absent.txt: File not found\n"},
  };
  // Each failure must exit with 1, print nothing on standard output, print exactly the expected
  // message and leave no file beside brackets.txt.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args);
    const TToolResult result = RunTool(c.Args);
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, c.Message);
    EXPECT_EQ(testing::FolderEntries(), std::vector<std::string>{"brackets.txt"});
  }
  // Mistakes in the arguments: named in a line, with the hint to --help.
  for (const char* args :
       {"picture", "picture --output a.svg --seed-text 3", "picture --output a.svg --paper a5",
        "picture --output a.png --width 50"}) {
    // The cases are: no --output, --seed-text without --state, paper a5 and a PNG width of 50.
    SCOPED_TRACE(args);
    const TToolResult result = RunTool(args);
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_NE(result.Err.find("Try 'quintrel-sim picture --help'"), std::string::npos)
        << result.Err;
    EXPECT_EQ(testing::FolderEntries(), std::vector<std::string>{"brackets.txt"});
  }
}

TEST_F(PictureCommandTest, AFieldThatCannotPlayHasNoChancesAndNoPicture) {
  std::string field = testing::ReadFile("brackets.txt");
  const std::size_t line_12 = [&field] {
    std::size_t at = 0;
    for (int line = 1; line < 12; ++line) at = field.find("\r\n", at) + 2;
    return at;
  }();
  field.replace(line_12, field.find("\r\n", line_12) - line_12,
                "Silverton,14,2147483647,2147483647,");
  testing::WriteFile("brackets.txt", field);
  const TToolResult result = RunTool("picture --output field.svg");
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_TRUE(result.Err.starts_with("quintrel-sim picture: ")) << result.Err;
  EXPECT_EQ(testing::FolderEntries(), std::vector<std::string>{"brackets.txt"});
}

// The rows of `pick --format csv`: table, slot, team_name, ..., chance.
std::vector<std::vector<std::string>> CsvRows(const std::string& csv) {
  // Cuts each line at every comma after skipping the header, so row[0] is the table, row[1] the
  // slot, row[2] the team and row[5] the chance.
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

TEST_F(PictureCommandTest, PickAndEntryShowEveryPickOfThePickCommand) {
  // The same options go to pick and to picture --pick, so both compute the same bracket under the
  // same lock.
  const std::string options = " --scoring 1,2,4,8,16,32 --lock #9=finalfour";
  const TToolResult pick = RunTool("pick --format csv" + options);
  ASSERT_EQ(pick.ExitCode, 0) << pick.Err;
  const auto rows = CsvRows(pick.Out);
  ASSERT_EQ(rows.size(), 63u);
  // Saved as an entry so that the same picks can be drawn again, from a file and without chances.
  testing::WriteFile("mine.csv", pick.Out);

  const TToolResult picked = RunTool("picture --output - --pick" + options);
  ASSERT_EQ(picked.ExitCode, 0) << picked.Err;
  const TToolResult entry = RunTool("picture --output - --entry mine.csv");
  ASSERT_EQ(entry.ExitCode, 0) << entry.Err;
  const testing::TSvgDocument with_chances = testing::ParseSvg(picked.Out);
  const testing::TSvgDocument plain = testing::ParseSvg(entry.Out);
  ASSERT_TRUE(with_chances.WellFormed && plain.WellFormed);
  // Both pictures must show every pick's team, but only the --pick one shows a -chance text, which
  // must equal ChanceText of the row's chance column.
  for (const auto& row : rows) {
    const std::string id = row[0] + "-" + row[1];
    for (const testing::TSvgDocument* svg : {&with_chances, &plain}) {
      const testing::TSvgText* text = svg->Find(id);
      ASSERT_NE(text, nullptr) << id;
      EXPECT_EQ(Shown(*text), row[2]) << id;
    }
    const testing::TSvgText* chance = with_chances.Find(id + "-chance");
    ASSERT_NE(chance, nullptr) << id;
    EXPECT_EQ(chance->Text, ChanceText(std::stod(row[5]))) << id;
    EXPECT_EQ(plain.Find(id + "-chance"), nullptr) << id;
  }
  const auto footer = [](const testing::TSvgDocument& svg, const std::string& start) {
    return std::any_of(svg.Texts.begin(), svg.Texts.end(),
                       [&](const testing::TSvgText& t) { return t.Text.starts_with(start); });
  };
  EXPECT_TRUE(footer(with_chances,
                     "The bracket with the highest expected score for the field of brackets.txt, "
                     "scoring 1,2,4,8,16,32; what if "));
  EXPECT_TRUE(footer(plain, "The entry mine.csv on the field of brackets.txt"));
}

// An entry against the first two rounds of the Run from state 7, checked
// against that Run's own report: a pick whose team won its slot is green, one
// that lost it red and struck beside the winner, a later pick red and struck
// when its team is out, plain while it is alive; the title's score and
// maximum add up the points of those marks. The PNG is in colour then.
TEST_F(PictureCommandTest, AnEntryAgainstResultsMarksEachPickAndScoresIt) {
  // The entry is the best bracket under the default options.
  const TToolResult pick = RunTool("pick --format csv");
  ASSERT_EQ(pick.ExitCode, 0) << pick.Err;
  testing::WriteFile("mine.csv", pick.Out);
  const TToolResult run = RunTool("run --state 7 --format json");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  std::map<std::string, std::string> winner;  // "Last32-1" -> name, the first two rounds
  std::set<std::string> alive;                // the winners of Last16
  std::string csv = "table,slot,team_name\n";
  const nlohmann::json played = nlohmann::json::parse(run.Out);
  // The shown list gives each played slot's winner; only Last32 and Last16 are kept. Names are
  // quoted in results.csv because they may contain commas.
  for (const nlohmann::json& shown : played["shown"]) {
    const std::string table = shown["table"];
    if (table != "Last32" && table != "Last16") continue;
    const std::string slot = std::to_string(shown["slot"].get<int>());
    const std::string name = shown["name"];
    csv += table + "," + slot + ",\"" + name + "\"\n";
    winner[table + "-" + slot] = name;
    if (table == "Last16") alive.insert(name);
  }
  // 32 Last32 games plus 16 Last16 games give 48 results.
  ASSERT_EQ(winner.size(), 48u);
  testing::WriteFile("results.csv", csv);

  const std::string args = "picture --entry mine.csv --results results.csv --scoring 1,2,4,8,16,32";
  const TToolResult marked = RunTool(args + " --output -");
  ASSERT_EQ(marked.ExitCode, 0) << marked.Err;
  const testing::TSvgDocument svg = testing::ParseSvg(marked.Out);
  ASSERT_TRUE(svg.WellFormed) << svg.Error;
  const std::map<std::string, int> points = {{"Last32", 1},    {"Last16", 2},     {"Last8", 4},
                                             {"FinalFour", 8}, {"Finalists", 16}, {"Champion", 32}};
  int score = 0, max = 0, right = 0, wrong = 0, dead = 0;
  for (const auto& row : CsvRows(pick.Out)) {
    const std::string id = row[0] + "-" + row[1];
    SCOPED_TRACE(id);
    const testing::TSvgText* text = svg.Find(id);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Shown(*text), row[2]);  // the pick is shown whatever became of it
    const testing::TSvgText* actual = svg.Find(id + "-actual");
    const bool played = winner.count(id) > 0;
    // A played slot is right when its winner is the pick; a later slot stays right while the
    // picked team is among the Last16 winners, that is, still alive.
    const bool is_right = played ? winner[id] == row[2] : alive.count(row[2]) > 0;
    // The expected fill is green for a right played pick, none for a live later pick and red for
    // everything else, and every pick that is not right is struck.
    EXPECT_EQ(text->Fill, is_right ? (played ? "#1a7f37" : "") : "#c62828");
    EXPECT_EQ(text->Struck, !is_right);
    if (played && !is_right) {
      ASSERT_NE(actual, nullptr);
      EXPECT_EQ(Shown(*actual), winner[id]);
    } else {
      EXPECT_EQ(actual, nullptr);
    }
    right += played && is_right;
    wrong += played && !is_right;
    dead += !played && !is_right;
    // The score adds the points of right played picks, and the maximum also adds live later picks.
    // For example, a right Last32 pick adds 1 to both, while a live FinalFour pick adds 8 to the
    // maximum only.
    if (played && is_right) score += points.at(row[0]);
    if (is_right) max += points.at(row[0]);
  }
  EXPECT_GT(right * wrong * dead, 0);  // every mark is exercised
  // The title must show both sums exactly once, separated by a middle dot (U+00B7).
  EXPECT_EQ(svg.Count("Quintrel 2015 \u00B7 Score " + std::to_string(score) + ", max " +
                      std::to_string(max) + " (after 48 results)"),
            1);

  // Colour only where there are marks: an RGB PNG (colour type 2), else gray (0).
  ASSERT_EQ(RunTool(args + " --output marked.png").ExitCode, 0);
  ASSERT_EQ(RunTool("picture --entry mine.csv --output plain.png").ExitCode, 0);
  // Byte 25 of a PNG is the colour type in its IHDR chunk.
  EXPECT_EQ(testing::ReadFile("marked.png").at(25), 2);
  EXPECT_EQ(testing::ReadFile("plain.png").at(25), 0);
}

TEST_F(PictureCommandTest, AnEntryWithAMistakeOrMixedContentsIsOneLineAndNoFile) {
  // Nobody is not a team in the field.
  testing::WriteFile("bad.csv", "table,slot,team_name\nLast32,1,Nobody\n");
  const TToolResult bad = RunTool("picture --output a.svg --entry bad.csv");
  EXPECT_EQ(bad.ExitCode, 1);
  EXPECT_TRUE(bad.Err.starts_with("quintrel-sim picture: bad.csv")) << bad.Err;
  // Exactly one newline means the whole error is a single line.
  EXPECT_EQ(std::count(bad.Err.begin(), bad.Err.end(), '\n'), 1) << bad.Err;
  const TToolResult lock = RunTool("picture --output a.svg --pick --lock #65=champion");
  EXPECT_EQ(lock.ExitCode, 1);
  EXPECT_TRUE(lock.Err.starts_with("quintrel-sim picture: ")) << lock.Err;
  // Each of these option combinations is refused as an argument mistake and gets the --help hint.
  for (const char* args :
       {"picture --output a.svg --pick --entry bad.csv", "picture --output a.svg --pick --state 3",
        "picture --output a.svg --scoring 1,2,3,4,5,6",
        "picture --output a.svg --entry bad.csv --rank-bonus",
        "picture --output a.svg --lock #1=last32"}) {
    SCOPED_TRACE(args);
    const TToolResult result = RunTool(args);
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_NE(result.Err.find("Try 'quintrel-sim picture --help'"), std::string::npos)
        << result.Err;
  }
  // bad.csv is the only file the test wrote; none of the failing runs left a picture.
  EXPECT_EQ(testing::FolderEntries(), (std::vector<std::string>{"bad.csv", "brackets.txt"}));
}

// The renderer is loaded by the picture alone: without it a picture is one
// line and no file, and the other commands go on working.
TEST_F(PictureCommandTest, WithoutItsRendererOnlyThePictureFails) {
  // For this test's scope, the renderer path points at a file that does not exist.
  const TScopedRendererPath missing("missing/quintrel-render.so");
  for (const char* name : {"field.svg", "field.png"}) {
    SCOPED_TRACE(name);
    const TToolResult result = RunTool(std::string("picture --output ") + name);
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, std::string("quintrel-sim picture: ") + name +
                              ": Cannot draw the picture: the picture renderer "
                              "missing/quintrel-render.so cannot be used (cannot open shared "
                              "object file: No such file or directory)\n");
    EXPECT_EQ(testing::FolderEntries(), std::vector<std::string>{"brackets.txt"});
  }
  // The odds command still succeeds, so the renderer is needed only when a picture is drawn.
  EXPECT_EQ(RunTool("odds --format csv").ExitCode, 0);
}

TEST_F(PictureCommandTest, TheBuiltProgramWritesSvgToStandardOutput) {
  // The title contains a space and a non-ASCII euro sign, and it must appear exactly once in the
  // SVG.
  const TToolResult result = RunExecutable("picture --output - --title 'Office \u20ac5 pool'");
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  const testing::TSvgDocument svg = testing::ParseSvg(result.Out);
  ASSERT_TRUE(svg.WellFormed) << svg.Error;
  EXPECT_EQ(svg.Count("Office \u20ac5 pool"), 1);
  for (const char* name : {"Harbor City", "Coldwater", "Sunset Coast", "Prairie State"}) {
    EXPECT_EQ(svg.Count(name), 1) << name;
  }
}

}  // namespace
}  // namespace quintrel
