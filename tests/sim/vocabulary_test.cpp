// The words for tables, slots and teams: which spellings name a table, how a
// slot is written, and which team a text names at each step of the resolver.
#include "sim/vocabulary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quintrel {
namespace {

TEST(TableNames, AreReadInAnyCaseAndSpacingAndSlotsWrittenOneWay) {
  const std::pair<const char*, int> cases[] = {
      {"Last32", 1},    {"LAST16", 2},       {" last8 ", 3},   {"FinalFour", 4}, {"Final Four", 4},
      {"finalists", 5}, {"\tChampion\t", 6}, {"last 32", 1},   {"Teams", 0},     {"Last4", 0},
      {"", 0},          {"Final-Four", 0},   {"champions", 0},
  };
  for (const auto& [text, level] : cases) EXPECT_EQ(ParseTableName(text), level) << text;
  EXPECT_EQ(UnknownTableText("last4"),
            "unknown table \"last4\"; the tables are last32, last16, last8, finalfour, finalists, "
            "champion");
  EXPECT_EQ(FormatTableSlot({TTableId::Last16, 3}), "Last16 slot 3");
  EXPECT_EQ(FormatTableSlot(LevelSlot(6, 0)), "Champion slot 1");
}

// Names as stored: Windows-1252 bytes.
const std::vector<TTeamName> kNames = {
    {"St John's", 10, "#11"},
    {"St Johns", 11, "#12"},
    {"Monta\xF1"
     "a State",
     12, "#13"},
    {"Harbor City", 13, "#14"},
    {"HARBOR CITY", 14, "#15"},
    {"Texas A&M", 15, "#16"},
    {"Coldwater", 16, "#17"},
    {"\x8A"
     "ibenik",
     17, "#18"},
    {"Twin", 18, "#19"},
    {"Twin", 19, "#20"},
};

struct TResolveCase {
  const char* Text;  // UTF-8
  TTeamMiss Miss;
  int Id;                       // found: the Id; Ambiguous or Unknown: -1
  std::vector<int> Candidates;  // indexes into kNames
};

TEST(ResolveTeam, EachStepDecidesOnlyWhenTheOneBeforeFoundNothing) {
  const TResolveCase cases[] = {
      // Exactly as written first: two names that differ only in case or
      // punctuation are still told apart.
      {"St John's", TTeamMiss::None, 10, {}},
      {"St Johns", TTeamMiss::None, 11, {}},
      {"Harbor City", TTeamMiss::None, 13, {}},
      {"HARBOR CITY", TTeamMiss::None, 14, {}},
      // Then ignoring case (Latin-1 and the code page's own capitals too) and spaces.
      {"harbor city", TTeamMiss::Ambiguous, -1, {3, 4}},
      {"  coldWATER ", TTeamMiss::None, 16, {}},
      {"MONTAÑA  state", TTeamMiss::None, 12, {}},
      {"montañastate", TTeamMiss::None, 12, {}},
      {"šIBENIK", TTeamMiss::None, 17, {}},
      {"ST JOHNS", TTeamMiss::None, 11, {}},
      // Then also ignoring punctuation, typographic marks included.
      {"texas am", TTeamMiss::None, 15, {}},
      {"Texas A. & M.", TTeamMiss::None, 15, {}},
      {"st. john\u2019s", TTeamMiss::Ambiguous, -1, {0, 1}},
      // Two teams of one name need their positions.
      {"Twin", TTeamMiss::Ambiguous, -1, {8, 9}},
      // A text made of what a step ignores matches nothing at that step.
      {"...", TTeamMiss::Unknown, -1, {}},
      {"", TTeamMiss::Unknown, -1, {}},
      // Unknown, with the near matches nearest first.
      {"Coldwatr", TTeamMiss::Unknown, -1, {6}},
      {"Zzyzx", TTeamMiss::Unknown, -1, {}},
      // A stray byte is no letter of any name.
      {"Coldwater\xFF", TTeamMiss::Unknown, -1, {6}},
  };
  for (const TResolveCase& c : cases) {
    SCOPED_TRACE(c.Text);
    const TTeamMatch match = ResolveTeam(kNames, c.Text);
    EXPECT_EQ(match.Miss, c.Miss);
    EXPECT_EQ(match.Id, c.Id);
    EXPECT_FALSE(match.ByPosition);
    EXPECT_EQ(match.Candidates, c.Candidates);
  }
}

TEST(ResolveTeam, PositionsAreAnyTeamOfTheFieldAndProblemsAreWorded) {
  const std::pair<const char*, int> positions[] = {{"#1", 0}, {"#64", 63}, {"#11", 10}};
  for (const auto& [text, id] : positions) {
    const TTeamMatch match = ResolveTeam(kNames, text);
    EXPECT_TRUE(match.ByPosition) << text;
    EXPECT_EQ(match.Id, id) << text;
  }
  const std::pair<const char*, const char*> problems[] = {
      {"#0", "\"#0\" is no field position (a number from 1 to 64)"},
      {"#65", "\"#65\" is no field position (a number from 1 to 64)"},
      {"#", "\"#\" is no field position (a number from 1 to 64)"},
      {"#3x", "\"#3x\" is no field position (a number from 1 to 64)"},
      {"Twin",
       "\"Twin\" names 2 entrants: \"Twin\" (#19), \"Twin\" (#20); name one by its "
       "position, #P"},
      {"Coldwatr", "; near matches: \"Coldwater\" (#17)"},
      {"Zzyzx", ""},
      {"Coldwater", ""},
  };
  for (const auto& [text, expected] : problems) {
    EXPECT_EQ(TeamMissText(kNames, text, ResolveTeam(kNames, text)), expected) << text;
  }
}

}  // namespace
}  // namespace quintrel
