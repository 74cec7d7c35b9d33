/*
 * Tests the picture layout with the fixed half-em measure, on the sample field and on one with
 * awkward names. One test checks that no laid-out text overlaps another, leaves the page margins
 * or meets a line, across both papers and three brackets (field odds, a played run, and a run with
 * every pick struck). Another maps each text id back to its table slot to check names and how
 * often each appears. The last writes the SVG and reads it back through the expat helper.
 */
#include "picture/picture_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "data/random.h"
#include "odds/exact_odds.h"
#include "odds_fields.h"
#include "picture/picture_svg.h"
#include "picture_checks.h"
#include "sim/odds_field.h"
#include "sim/tournament.h"
#include "sim_test_support.h"
#include "test_support.h"

namespace quintrel {
namespace {

using testing::THalfEmMeasure;

// Names that must come out right: Windows-1252 bytes beyond ASCII, XML's
// special characters, a control character, and the widest name the file
// holds (18 characters), which cannot fit without being shortened.
const char* const kAwkwardNames[] = {
    "\x80uro Stars",
    "Caf\xe9 Montr\xe9"
    "al",
    "\x93Quoted\x94 Five",
    "<A&B> \"Q\" 'R'",
    "Bell\x1b[31m",
    "WWWWWWWWWWWWWWWWWW",
    "Ni\xf1o \x8a\x9e",
};

class PictureLayoutTest : public testing::TempFolderTest {
 protected:
  // The sample field with awkward names in the first slots of every region.
  void LoadAwkwardField() {
    testing::LoadSampleField();
    // Spread over the regions and both sides, clear of the decided slots' teams.
    int slot = 3;
    for (const char* name : kAwkwardNames) {
      SetName(Teams[slot], name);
      // NameLength is set to the byte length of the name as written.
      Teams[slot].NameLength = static_cast<std::uint8_t>(std::string_view(name).size());
      slot += 10;
    }
  }

  // A whole Run of the tables loaded: every slot filled.
  static TPictureBracket RunBracket() {
    const TTablesSnapshot field = CaptureTables();
    // A fixed seed makes every run bracket in these tests identical.
    RandomState = 11;
    TNullObserver observer;
    PlayRun("0", {.Tables = &field}, observer);
    // The bracket is taken from the tables after the run has filled every slot.
    return TablesBracket(CaptureTables());
  }

  static TPictureBracket FieldPicture() {
    const TOddsField field = BuildOddsField();
    return FieldBracket(field, ExactOdds(field));
  }
};

TEST_F(PictureLayoutTest, NothingOverlapsLeavesThePageOrMeetsALine) {
  for (const bool awkward : {false, true}) {
    if (awkward) {
      LoadAwkwardField();
    } else {
      testing::LoadSampleField();
    }
    testing::AddDecidedSlots();
    TPictureBracket field = FieldPicture();
    field.Footer = FieldFooter("brackets.txt", "record");
    TPictureBracket run = RunBracket();
    // A 200-character title checks that the title is fitted to the page too.
    run.Title = std::string(200, 'T');  // too long a title is fitted too
    run.Footer = RunFooter("brackets.txt", 11, "0");
    // Every pick struck, the team that won each slot beside it: the most an
    // entry's picture against results draws.
    TPictureBracket marked = RunBracket();
    // Every result slot is marked struck and shown beside a second name, which is the most text a
    // slot can carry.
    for (int flat = kFirstResultSlot; flat < kFlatSlots; ++flat) {
      TPictureSlot& shown = marked.Slots[static_cast<std::size_t>(flat)];
      shown.Mark = TSlotMark::Struck;
      shown.Actual = marked.Slots[static_cast<std::size_t>(flat % 64)].Holder;
    }
    // Large counts give the widest standing line.
    marked.Standing = StandingText(1234567, 1234567890, 63);
    for (const TPaper paper : {TPaper::A4, TPaper::Letter}) {
      for (const TPictureBracket* bracket : {&field, &run, &marked}) {
        SCOPED_TRACE(std::string(awkward ? "awkward names, " : "sample, ") +
                     (paper == TPaper::A4 ? "A4, " : "letter, ") +
                     (bracket == &field ? "field"
                      : bracket == &run ? "run"
                                        : "marked"));
        const TPicture picture = LayoutPicture(*bracket, paper, THalfEmMeasure());
        EXPECT_EQ(picture.Width, PageSize(paper).Width);
        EXPECT_GT(picture.Width, picture.Height);  // landscape
        const std::vector<std::string> faults = testing::LayoutFaults(picture);
        // faults[0] is read only when the check fails, so it is never read from an empty vector.
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults[0];
      }
    }
  }
}

TEST_F(PictureLayoutTest, EverySlotShowsItsHoldersNameAndAWinnerAppearsInEverySlotItReaches) {
  LoadAwkwardField();
  const TPictureBracket bracket = RunBracket();
  const TPicture picture = LayoutPicture(bracket, TPaper::A4, THalfEmMeasure());
  std::map<std::string, const TPictureText*> by_id;
  for (const TPictureText& text : picture.Texts) {
    if (!text.Id.empty()) {
      // Each non-empty id must be unique. A duplicate would hide one slot's text from the lookups
      // below.
      EXPECT_TRUE(by_id.emplace(text.Id, &text).second) << text.Id;
    }
  }
  std::map<std::string, int> slots_held, names_shown;
  for (int level = 0; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      const TTableSlot table_slot = LevelSlot(level, slot);
      const std::string id =
          std::string(TableName(table_slot.Table)) + "-" + std::to_string(table_slot.Slot);
      const TTeam& holder = *bracket.Slots[static_cast<std::size_t>(FlatSlot(level, slot))].Holder;
      const std::string name = DrawableName(NameOf(holder));
      ASSERT_TRUE(by_id.count(id)) << id;
      const TPictureText& text = *by_id[id];
      // A shortened text keeps the whole name in Full, so that is the name compared.
      EXPECT_EQ(text.Full.empty() ? text.Text : text.Full, name) << id;
      ++slots_held[name];
    }
  }
  for (const TPictureText& text : picture.Texts) {
    if (!text.Id.empty()) ++names_shown[text.Full.empty() ? text.Text : text.Full];
  }
  // Comparing the counts by name shows that no slot text is missing or extra, and none shows a
  // team that does not hold it.
  EXPECT_EQ(names_shown, slots_held);
  // The champion holds one slot at each of the kLevels levels, so its name must appear exactly
  // kLevels times.
  EXPECT_EQ(slots_held[DrawableName(NameOf(Champion[1]))], kLevels);  // its slot of every level
}

TEST_F(PictureLayoutTest, SvgParsesAndHoldsEveryNameAsSearchableText) {
  LoadAwkwardField();
  testing::AddDecidedSlots();
  TPictureBracket bracket = FieldPicture();
  // The title mixes characters beyond ASCII with XML's &, which the SVG must escape to stay
  // well-formed.
  bracket.Title = "Office pool \u20ac5 & \u201Cfun\u201D";
  bracket.Footer = FieldFooter("my <brackets>.txt", "record");
  const std::string svg = PictureSvg(LayoutPicture(bracket, TPaper::Letter, THalfEmMeasure()));
  const testing::TSvgDocument document = testing::ParseSvg(svg);
  ASSERT_TRUE(document.WellFormed) << document.Error;
  EXPECT_EQ(document.RootName, "svg");
  // Letter is written in points, 792 by 612, width first for landscape.
  EXPECT_EQ(document.Width, "792pt");
  EXPECT_EQ(document.Height, "612pt");
  for (int slot = 1; slot <= kTeamCount; ++slot) {
    const std::string name = DrawableName(NameOf(Teams[slot]));
    const testing::TSvgText* text = document.Find("Teams-" + std::to_string(slot));
    ASSERT_NE(text, nullptr) << slot;
    EXPECT_TRUE(text->Text == name || text->Title == name) << slot << " " << name;
    // A shortened name is the start of the name and an ellipsis.
    if (text->Text != name) {
      // In UTF-8 the ellipsis takes 3 bytes, so the last three bytes are compared.
      EXPECT_EQ(text->Text.substr(text->Text.size() - 3), "\u2026");
    }
    EXPECT_NE(document.Find("Teams-" + std::to_string(slot) + "-chance"), nullptr);
  }
  EXPECT_EQ(document.Count("\u20acuro Stars"), 1);
  EXPECT_EQ(document.Count("\u201CQuoted\u201D Five"), 1);
  EXPECT_EQ(document.Count("<A&B> \"Q\" 'R'"), 1);
  // The control character must appear as the literal text \x1b in the SVG, not as the raw byte.
  EXPECT_EQ(document.Count("Bell\\x1b[31m"), 1);
  EXPECT_EQ(document.Count("WWWWWWWWWWWWWWWWWW"), 1);
  // Slot 53 holds the sixth awkward name, since 3 + 5 * 10 = 53. That name is too wide, so its
  // full form is carried only as the title.
  EXPECT_EQ(document.Find("Teams-53")->Title, "WWWWWWWWWWWWWWWWWW");
  EXPECT_EQ(document.Count("Office pool \u20ac5 & \u201Cfun\u201D"), 1);
  for (const testing::TDecidedSetup& decided : testing::kDecidedSetups) {
    const std::string id =
        std::string(TableName(decided.Table)) + "-" + std::to_string(decided.Slot);
    const testing::TSvgText* text = document.Find(id);
    ASSERT_NE(text, nullptr) << id;
    // A decided slot shows the team named in its table's record at position Slot - 1.
    EXPECT_EQ(text->Title.empty() ? text->Text : text->Title,
              DrawableName(NameOf(TableRecords(decided.Table)[decided.Slot - 1])));
  }
  // Drawn text, not outlines: no paths at all.
  EXPECT_EQ(svg.find("<path"), std::string::npos);
}

}  // namespace
}  // namespace quintrel
