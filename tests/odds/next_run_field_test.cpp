#include "odds/next_run_field.h"

#include <gtest/gtest.h>

#include <cstring>

#include "data/error.h"
#include "sim/tournament.h"
#include "sim_test_support.h"
#include "test_support.h"

namespace quintrel {
namespace {

using testing::MakeTeam;
using testing::SameBytes;

// The globals a read could disturb, taken before and compared after.
struct TGlobals {
  TTablesSnapshot Tables = CaptureTables();
  TTeam Current = CurrentTeam;
  TLineText Line = LineText;

  void ExpectUnchanged() const {
    EXPECT_TRUE(CaptureTables() == Tables);
    EXPECT_TRUE(SameBytes(CurrentTeam, Current));
    EXPECT_EQ(std::memcmp(&LineText, &Line, sizeof Line), 0);
  }
};

class NextRunFieldTest : public testing::TempFolderTest {
 protected:
  // Tables unlike the file: a field with a played Last32 slot, and scratch
  // cells holding something.
  void SetUp() override {
    TempFolderTest::SetUp();
    testing::FillField();
    for (int k = 1; k <= kTeamCount; ++k) SetName(Teams[k], "Typed");
    Last32[1] = MakeTeam("Elsewhere", 1, 9, 1);
    CurrentTeam = MakeTeam("Scratch", 3, 4, 5);
    LineText.Assign("scratch line");
  }
};

TEST_F(NextRunFieldTest, ReadsTheFileAndPutsEverythingBack) {
  // The field, then position 65: Last32 slot 1 decided for its first feeder.
  testing::WriteFile("brackets.txt", testing::FieldLines() + "T01,1,31,2,\r\n");
  const TGlobals before;
  const TNextRunField next = ReadNextRunField();
  before.ExpectUnchanged();

  EXPECT_TRUE(next.FileOpened);
  ASSERT_EQ(next.Field.Entrants.size(), 64u);
  EXPECT_EQ(NameOf(next.Field.Entrants[0].Record), "T01");
  EXPECT_EQ(NameOf(next.Field.Entrants[63].Record), "T64");
  EXPECT_EQ(next.Field.Entrants[0].Decided, (TTableSlot{TTableId::Last32, 1}));
  EXPECT_EQ(next.Field.Occupant[1][0].Wins, 31);
}

// Without a readable file the next Run plays the tables as they stand: the
// Last32 slot with wins is decided, and its name matches no feeder.
TEST_F(NextRunFieldTest, WithoutAFileTheFieldIsTheStandingTables) {
  const TGlobals before;
  const TNextRunField next = ReadNextRunField();
  before.ExpectUnchanged();

  EXPECT_FALSE(next.FileOpened);
  ASSERT_EQ(next.Field.Entrants.size(), 65u);
  EXPECT_EQ(NameOf(next.Field.Entrants[0].Record), "Typed");
  EXPECT_EQ(next.Field.Entrants[64].Decided, (TTableSlot{TTableId::Last32, 1}));
}

TEST_F(NextRunFieldTest, AReadErrorIsRaisedWithEverythingPutBack) {
  testing::WriteFile("brackets.txt", testing::FieldLines());
  const TGlobals before;
  testing::FailingFileApi failing(testing::FailingFileApi::Op::Read, 2, EIO);
  const TScopedFileApi installed(failing);
  try {
    ReadNextRunField();
    FAIL() << "no error";
  } catch (const TError& error) {
    EXPECT_EQ(error.Code(), FileErrorCode(EIO));
  }
  before.ExpectUnchanged();
}

}  // namespace
}  // namespace quintrel
