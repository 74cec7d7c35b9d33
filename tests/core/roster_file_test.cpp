/*
 * Tests the roster file, which holds the Teams table as raw 32-byte records, one per slot, under
 * the stem cut to 18 characters plus ".dat". Saving writes all 64 records. Loading replaces slots
 * in order until the file ends or a read fails, keeping the records already read. It sets ok once
 * the file opens and raises a TError for an incomplete record or a failed read.
 */
#include "storage/roster_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/error.h"
#include "data/tables.h"
#include "test_support.h"

namespace quintrel {
namespace {

using testing::FailingFileApi;
using testing::ReadFile;
using testing::WriteFile;

class RosterFileTest : public testing::TempFolderTest {
 protected:
  // Every slot named after its number, with rank 99 as a marker of "old".
  static void MarkTeams() {
    // Each slot is cleared byte for byte first, so bytes past the name are zero and comparisons do
    // not depend on leftovers.
    for (int k = 1; k <= 64; ++k) {
      std::memset(&Teams[k], 0, sizeof(TTeam));
      SetName(Teams[k], "Old " + std::to_string(k));
      Teams[k].Rank = 99;
    }
  }
  // n records of 32 bytes; record k is named "New k" with rank k.
  static std::string Records(int n) {
    std::string bytes;
    for (int k = 1; k <= n; ++k) {
      TTeam record{};
      SetName(record, "New " + std::to_string(k));
      record.Rank = k;
      bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    return bytes;
  }
};

TEST_F(RosterFileTest, RecordBytesAreTheDocumentedLayout) {
  SetName(Teams[1], "Northfield");
  Teams[1].Rank = 1;
  Teams[1].Wins = 30;
  Teams[1].Losses = 4;
  Teams[2].Rank = -2;
  Teams[2].Wins = 0x01020304;
  bool ok = false;
  SaveRoster("roster", ok);
  EXPECT_TRUE(ok);
  const std::string file = ReadFile("roster.dat");
  // 64 records of 32 bytes make 2048 bytes.
  ASSERT_EQ(file.size(), 2048u);
  // Record 1: a length byte of 10, the name zero-padded to 20 bytes, then rank 1, wins 30 and
  // losses 4 as little-endian 4-byte integers.
  const std::string first = std::string("\x0ANorthfield", 11) + std::string(9, '\0') +
                            std::string("\x01\0\0\0", 4) + std::string("\x1E\0\0\0", 4) +
                            std::string("\x04\0\0\0", 4);
  EXPECT_EQ(file.substr(0, 32), first);
  // Offset 52 is record 2 plus 20 bytes: rank -2, then wins 0x01020304 with its lowest byte first.
  EXPECT_EQ(file.substr(52, 8), std::string("\xFE\xFF\xFF\xFF\x04\x03\x02\x01", 8));
}

TEST_F(RosterFileTest, SaveThenLoadGivesBackEveryByte) {
  // Bytes without meaning (past the name, the gap) are kept too.
  for (int k = 1; k <= 64; ++k) {
    auto* bytes = reinterpret_cast<unsigned char*>(&Teams[k]);
    for (std::size_t i = 0; i < sizeof(TTeam); ++i)
      bytes[i] = static_cast<unsigned char>(k * 31 + i);
    // k % 19 keeps the length at 18 or below, within the limit that loading enforces.
    Teams[k].NameLength = static_cast<std::uint8_t>(k % 19);
  }
  const TTable<64> saved = Teams;
  bool ok = false;
  SaveRoster("roster", ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(std::memcmp(ReadFile("roster.dat").data(), &saved, sizeof saved), 0);
  // The tables are cleared before loading, so equality afterwards can only come from the file.
  testing::ZeroAllTables();
  LoadRoster("roster", ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(std::memcmp(&Teams, &saved, sizeof Teams), 0);
}

TEST_F(RosterFileTest, LoadReplacesOnlyTheSlotsTheFileHolds) {
  const struct {
    const char* what;
    int records;
  } cases[] = {{"empty file", 0}, {"ten records", 10}, {"all 64", 64}, {"70 records", 70}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MarkTeams();
    Last32[1].Rank = 7;
    WriteFile("roster.dat", Records(c.records));
    bool ok = false;
    LoadRoster("roster", ok);
    EXPECT_TRUE(ok);
    for (int k = 1; k <= 64; ++k) {
      // With 0 records nothing is replaced. With 70 records only the first 64 are used.
      const bool replaced = k <= c.records;
      EXPECT_EQ(Teams[k].Rank, replaced ? k : 99) << k;
      EXPECT_EQ(NameOf(Teams[k]), (replaced ? "New " : "Old ") + std::to_string(k));
    }
    // Records past the 64th land nowhere; the result tables are not touched.
    EXPECT_EQ(Last32[1].Rank, 7);
    EXPECT_TRUE(IsZeroRecord(Last32[2]));
  }
}

TEST_F(RosterFileTest, IncompleteLastRecordIsAnErrorAfterTheCompleteOnes) {
  MarkTeams();
  // 2047 bytes hold 63 whole records and 31 bytes of the 64th.
  WriteFile("roster.dat", Records(64).substr(0, 2047));
  bool ok = false;
  try {
    LoadRoster("roster", ok);
    FAIL() << "an incomplete record must raise";
  } catch (const TError& error) {
    EXPECT_EQ(error.Code(), 100);
    EXPECT_EQ(error.Message(), "Read beyond end of file");
  }
  // ok is already true because the file opened; the error comes only at the 64th record.
  EXPECT_TRUE(ok);
  EXPECT_EQ(Teams[63].Rank, 63);
  EXPECT_EQ(Teams[64].Rank, 99);
}

TEST_F(RosterFileTest, OverlongNameLengthIsCutTo18) {
  std::string bytes = Records(1);
  // Byte 0 of a record is the name length. Loading cuts 200 down to 18.
  bytes[0] = static_cast<char>(200);
  WriteFile("roster.dat", bytes);
  bool ok = false;
  LoadRoster("roster", ok);
  EXPECT_EQ(Teams[1].NameLength, 18);
  EXPECT_EQ(NameOf(Teams[1]).substr(0, 5), "New 1");
}

TEST_F(RosterFileTest, FileThatCannotBeOpenedChangesNothing) {
  MarkTeams();
  bool ok = true;
  LoadRoster("roster", ok);  // no file
  EXPECT_FALSE(ok);
  // Loading opens for reading and writing: a file that refuses writers counts as absent.
  WriteFile("roster.dat", Records(64));
  // The first open fails with EACCES, so loading finds no usable file and leaves every slot at
  // rank 99.
  FailingFileApi api(FailingFileApi::Op::Open, 1, EACCES);
  TScopedFileApi installed(api);
  LoadRoster("roster", ok);
  EXPECT_FALSE(ok);
  for (int k = 1; k <= 64; ++k) EXPECT_EQ(Teams[k].Rank, 99);
}

TEST_F(RosterFileTest, ReadFailureKeepsTheRecordsReadBeforeIt) {
  MarkTeams();
  WriteFile("roster.dat", Records(64));
  // The third read fails, so records 1 and 2 are loaded and slot 3 keeps its old rank.
  FailingFileApi api(FailingFileApi::Op::Read, 3, EIO);
  TScopedFileApi installed(api);
  bool ok = false;
  EXPECT_THROW(LoadRoster("roster", ok), TError);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Teams[2].Rank, 2);
  EXPECT_EQ(Teams[3].Rank, 99);
}

TEST_F(RosterFileTest, StemIsCutTo18Characters) {
  bool ok = false;
  SaveRoster("abcdefghijklmnopqrstuvwxyz", ok);
  // The saved name keeps only the first 18 characters of the stem.
  EXPECT_EQ(testing::FolderEntries(), std::vector<std::string>{"abcdefghijklmnopqr.dat"});
  MarkTeams();
  // A longer stem with the same first 18 characters reaches the same file. Rank 0 instead of
  // MarkTeams' 99 shows that the saved records were loaded.
  LoadRoster("abcdefghijklmnopqrSTUV", ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Teams[1].Rank, 0);
}

}  // namespace
}  // namespace quintrel
