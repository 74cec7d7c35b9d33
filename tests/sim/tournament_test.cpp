// The whole Run and the tables as a value.
#include "sim/tournament.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "data/error.h"
#include "data/random.h"
#include "sim_test_support.h"
#include "test_support.h"

namespace quintrel {
namespace {

using testing::TRecordingObserver;

// Records the order of the reports: "reload" or the table and slot filled.
class TEventLog final : public TRunObserver {
 public:
  // The reload report is logged as the plain word "reload", so it can be told apart from any
  // table-and-slot entry.
  void BracketReloaded() override { Events.push_back("reload"); }
  void SlotShown(TTableId table, int slot, std::string_view) override {
    // A game report becomes the table's name and the slot number, for example "Last32 1", which is
    // what the tests compare against.
    Events.push_back(std::string(TableName(table)) + " " + std::to_string(slot));
  }
  std::vector<std::string> Events;
};

class TournamentTest : public testing::TempFolderTest {};

// Every record of every table gets 77 losses so the snapshot differs from the live tables, while
// CurrentTeam is changed as well to show it lies outside the snapshot.
TEST_F(TournamentTest, SnapshotRestoresEveryTableAndNoScratchCell) {
  testing::FillField();
  Last16[3] = testing::MakeTeam("Kept", 2, 9, 1);
  Champion[1] = testing::MakeTeam("Champ", 1, 30, 2);
  const TTablesSnapshot taken = CaptureTables();

  for (const TTableId table : kAllTables) {
    for (TTeam& record : TableRecords(table)) record.Losses = 77;
  }
  CurrentTeam = testing::MakeTeam("Scratch", 1, 1, 1);
  EXPECT_FALSE(CaptureTables() == taken);

  RestoreTables(taken);
  EXPECT_TRUE(CaptureTables() == taken);
  EXPECT_EQ(NameOf(Last16[3]), "Kept");
  EXPECT_EQ(NameOf(Champion[1]), "Champ");
  // CurrentTeam keeps the value set after the capture, so restoring leaves the scratch cell alone.
  EXPECT_EQ(NameOf(CurrentTeam), "Scratch");

  // A default snapshot stands for the tables at start-up; restoring it must leave every record
  // zero.
  RestoreTables(TTablesSnapshot{});  // the tables as at start-up
  for (const TTableId table : kAllTables) {
    for (const TTeam& record : TableRecords(table)) EXPECT_TRUE(IsZeroRecord(record));
  }
}

TEST_F(TournamentTest, ReloadIsReportedBeforeTheFirstGame) {
  testing::WriteFile("brackets.txt", testing::FieldLines());
  TEventLog log;
  EXPECT_EQ(PlayRun("0", TBracketSource{}, log), TRunEnd::Played);
  // 64 events: one reload followed by the 63 games of a full Run, from Last32 slot 1 to Champion
  // slot 1.
  ASSERT_EQ(log.Events.size(), 64u);
  EXPECT_EQ(log.Events[0], "reload");
  EXPECT_EQ(log.Events[1], "Last32 1");
  EXPECT_EQ(log.Events[63], "Champion 1");
}

// FillField leaves a field standing in the tables, so a missing file can be either tolerated or
// fatal depending on MustOpen.
TEST_F(TournamentTest, MissingFilePlaysOnTheStandingTablesUnlessItMustOpen) {
  testing::FillField();
  const TTablesSnapshot field = CaptureTables();
  for (const bool must_open : {false, true}) {
    SCOPED_TRACE(must_open ? "must open" : "may be missing");
    // Each pass restores the field and the random state so that the second pass starts exactly
    // like the first.
    RestoreTables(field);
    RandomState = 2024;
    TEventLog log;
    const TRunEnd end = PlayRun("0", {.Path = "absent.txt", .MustOpen = must_open}, log);
    if (must_open) {
      EXPECT_EQ(end, TRunEnd::BracketNotOpened);
      EXPECT_TRUE(log.Events.empty());
      EXPECT_TRUE(CaptureTables() == field);
      // Even when the bracket cannot be opened, the seed "0" has already made its one draw, since
      // a seed text of 0 discards one value.
      EXPECT_EQ(RandomState, testing::StateAfterSteps(2024, 1));  // the seed's one draw
    } else {
      EXPECT_EQ(end, TRunEnd::Played);
      EXPECT_EQ(log.Events.size(), 63u);  // no reload, every game
      EXPECT_NE(log.Events.front(), "reload");
    }
  }
}

// Reloading from tables kept aside plays exactly the Run that reloading the
// same field from its file plays.
TEST_F(TournamentTest, SnapshotSourceMatchesTheFileSource) {
  // The two Runs start from the same state, 99, and the same seed, "2.5", which discards three
  // values, so any difference has to come from the source of the bracket.
  testing::WriteFile("field.txt", testing::FieldLines());
  RandomState = 99;
  TRecordingObserver from_file;
  PlayRun("2.5", {.Path = "field.txt"}, from_file);
  const TTablesSnapshot end_from_file = CaptureTables();
  const std::uint32_t state_from_file = RandomState;

  testing::ZeroAllTables();
  bool ok = false;
  // Loading the file directly produces the tables that the file source would reload, which then
  // become the snapshot source.
  LoadBracketFrom("field.txt", ok);
  ASSERT_TRUE(ok);
  const TTablesSnapshot reloaded = CaptureTables();
  // Set after the capture so the check below proves that the snapshot replaces the live tables
  // before play.
  Champion[1] = testing::MakeTeam("Stale", 1, 1, 1);  // replaced by the reload
  RandomState = 99;
  TRecordingObserver from_tables;
  EXPECT_EQ(PlayRun("2.5", {.Tables = &reloaded}, from_tables), TRunEnd::Played);

  EXPECT_TRUE(CaptureTables() == end_from_file);
  EXPECT_EQ(RandomState, state_from_file);
  ASSERT_EQ(from_tables.Shown.size(), from_file.Shown.size());
  for (std::size_t i = 0; i < from_file.Shown.size(); ++i) {
    EXPECT_EQ(from_tables.Shown[i].Name, from_file.Shown[i].Name) << i;
  }
}

TEST_F(TournamentTest, ReadErrorEndsTheRunAfterTheSeedWithNoGame) {
  testing::WriteFile("brackets.txt", testing::FieldLines());
  // Reads fail with EIO, so loading brackets.txt throws an InputOutput TError out of PlayRun.
  testing::FailingFileApi failing(testing::FailingFileApi::Op::Read, 1, EIO);
  const TScopedFileApi installed(failing);
  RandomState = 7;
  TEventLog log;
  try {
    PlayRun("0", TBracketSource{}, log);
    FAIL() << "no error";
  } catch (const TError& error) {
    EXPECT_EQ(error.Kind(), TErrorKind::InputOutput);
  }
  EXPECT_TRUE(log.Events.empty());
  // The seed's single draw happens before the read fails, and no game is played after it.
  EXPECT_EQ(RandomState, testing::StateAfterSteps(7, 1));
}

}  // namespace
}  // namespace quintrel
