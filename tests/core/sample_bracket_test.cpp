// The sample field examples/brackets.txt: every line a team the loader takes,
// written exactly as SaveBracket writes team lines, in bracket rank order.
#include <gtest/gtest.h>

#include <sstream>

#include "data/tables.h"
#include "storage/bracket_file.h"
#include "test_support.h"

namespace quintrel::testing {
namespace {

class SampleBracketTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    sample_ = ReadFile(QUINTREL_SAMPLE_BRACKET);
    ASSERT_FALSE(sample_.empty());
    WriteFile("brackets.txt", sample_);
  }

  std::string sample_;
};

TEST_F(SampleBracketTest, FillsAllTeamsAndNoResultSlot) {
  bool ok = false;
  LoadBracket(ok);
  ASSERT_TRUE(ok);
  for (int k = 1; k <= 64; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(NameOf(Teams[k]).empty());
    EXPECT_GT(Teams[k].Wins, Teams[k].Losses / 2);
    EXPECT_GT(Teams[k].Losses, 0);
  }
  for (TTableId table : kAllTables) {
    if (table == TTableId::Teams) continue;
    for (const TTeam& record : TableRecords(table)) EXPECT_TRUE(IsZeroRecord(record));
  }
}

// Saving what was loaded gives back the sample as the first 64 lines: no
// line was skipped or changed on the way in.
TEST_F(SampleBracketTest, IsExactlyWhatSaveBracketWrites) {
  bool ok = false;
  LoadBracket(ok);
  ASSERT_TRUE(ok);
  SaveBracket("saved", ok);
  ASSERT_TRUE(ok);
  const std::string saved = ReadFile("saved.txt");
  ASSERT_GE(saved.size(), sample_.size());
  EXPECT_EQ(saved.substr(0, sample_.size()), sample_);
  EXPECT_EQ(saved[sample_.size()], ';');  // the Teams table ends there
}

TEST_F(SampleBracketTest, RanksFollowBracketOrderInEveryRegion) {
  bool ok = false;
  LoadBracket(ok);
  const int order[16] = {1, 16, 8, 9, 5, 12, 4, 13, 6, 11, 3, 14, 7, 10, 2, 15};
  for (int k = 1; k <= 64; ++k) EXPECT_EQ(Teams[k].Rank, order[(k - 1) % 16]) << k;
}

}  // namespace
}  // namespace quintrel::testing
