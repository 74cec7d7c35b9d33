// The bracket reader as a stream: what it reports for every physical line,
// that it reads exactly what the whole-line reading gave, and that a line of
// any length costs no memory.
#include "storage/bracket_read.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "data/error.h"
#include "data/tables.h"
#include "generated_file.h"
#include "storage/bracket_file.h"
#include "test_support.h"

namespace quintrel {
namespace {

using testing::FailingFileApi;
using testing::TempFolderTest;
using testing::WriteFile;

// Keeps each report in the order given; reads_on is what ReadsPastLastPosition answers, and true
// makes the reader report lines after position 112 as PastLastPosition.
class TRecordingLines final : public TBracketLineObserver {
 public:
  explicit TRecordingLines(bool reads_on = false) : reads_on_(reads_on) {}
  void LineRead(const TLineReport& report) override { Reports.push_back(report); }
  bool ReadsPastLastPosition() const override { return reads_on_; }

  std::vector<TLineReport> Reports;

 private:
  bool reads_on_;
};

// Line is the 1-based physical line, and Position 0 means nothing was stored.
struct TExpectedReport {
  std::int64_t Line;
  TLineOutcome Outcome;
  int Position;
  const char* Name;
  std::int32_t Rank;
  bool NameCut;
  bool NumberCut;
  int DroppedField = -1;  // a digit run left pending at the end of the line
  std::int32_t DroppedRun = 0;
};

// For every stored line, also checks that the table slot at that position holds exactly the
// reported record.
void ExpectReports(const std::vector<TLineReport>& actual,
                   const std::vector<TExpectedReport>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("report " + std::to_string(i + 1));
    const TLineReport& a = actual[i];
    const TExpectedReport& e = expected[i];
    EXPECT_EQ(a.Line, e.Line);
    EXPECT_EQ(a.Outcome, e.Outcome);
    EXPECT_EQ(a.Position, e.Position);
    EXPECT_EQ(NameOf(a.Record), e.Name);
    EXPECT_EQ(a.Record.Rank, e.Rank);
    EXPECT_EQ(a.NameCut, e.NameCut);
    EXPECT_EQ(a.NumberCut, e.NumberCut);
    EXPECT_EQ(a.DroppedField, e.DroppedField);
    EXPECT_EQ(a.DroppedRun, e.DroppedRun);
    if (a.Position != 0) {
      EXPECT_EQ(std::memcmp(BracketRecord(a.Position), &a.Record, sizeof a.Record), 0);
    }
  }
}

// Lines(1, 112) is 1684 bytes, well inside the first 4096-byte read.
std::string Lines(int first, int last) {
  std::string text;
  for (int i = first; i <= last; ++i) text += "Team" + std::to_string(i) + ",1,2,3,\r\n";
  return text;
}

using BracketReadTest = TempFolderTest;

TEST_F(BracketReadTest, ReportsWhatBecameOfEveryPhysicalLine) {
  using O = TLineOutcome;
  WriteFile("brackets.txt",
            "Northfield,1,30,4,\r\n"                                 // 1
            ";\r\n"                                                  // 2
            "\r"                                                     // 3: empty, CR alone
            "A,1,\r\n"                                               // 4
            "Lone\nLF,2,\r\n"                                        // 5: an LF ends nothing
            "Northfield Polytechnic Institute,99999999999,5,6,\r\n"  // 6
            "No number here\r\n"                                     // 7
            " Lead,1,2,3,\r\n"                                       // 8
            "Big,2147483647,9999999999\r\n"                          // 9: the cut run is not closed
            "Last,7,8,9,\x1AMore,1,2,3,\r\n");                       // 10
  TRecordingLines observer;
  bool ok = false;
  ReadBracketFrom("brackets.txt", ok, &observer);
  EXPECT_TRUE(ok);
  ExpectReports(observer.Reports,
                {
                    {1, O::Accepted, 1, "Northfield", 1, false, false},
                    {2, O::LeadingMark, 0, "", 0, false, false},
                    {3, O::TooShort, 0, "", 0, false, false},
                    {4, O::TooShort, 0, "", 0, false, false},
                    {5, O::Accepted, 2, "Lone\nLF", 2, false, false},
                    {6, O::Accepted, 3, "Northfield Polytec", 2147483647, true, true},
                    {7, O::NoNumber, 0, "", 0, false, false},
                    {8, O::LeadingMark, 0, "", 0, false, false},
                    {9, O::Accepted, 4, "Big", 2147483647, false, false, 1, 2147483647},
                    {10, O::Accepted, 5, "Last", 7, false, false},
                    {10, O::EndOfFileMark, 0, "", 0, false, false},
                });
  EXPECT_EQ(NameOf(CurrentTeam), "Last");
  EXPECT_TRUE(IsZeroRecord(Teams[6]));
}

// A final line end opens no empty line, a final unterminated line still counts, and an LF after CR
// LF is a line of its own, too short to store.
TEST_F(BracketReadTest, FileEndsAndCtrlZOnItsOwnLine) {
  using O = TLineOutcome;
  const struct {
    const char* what;
    std::string content;
    std::vector<TExpectedReport> reports;
  } cases[] = {
      {"empty file", "", {}},
      {"line end before the end: no empty last line",
       "One,1,\r\n",
       {{1, O::Accepted, 1, "One", 1, false, false}}},
      {"last line without a line end",
       "One,1,\r\nTwo,2,",
       {{1, O::Accepted, 1, "One", 1, false, false}, {2, O::Accepted, 2, "Two", 2, false, false}}},
      {"an LF after a line end starts a line of its own",
       "One,1,\r\n\n",
       {{1, O::Accepted, 1, "One", 1, false, false}, {2, O::TooShort, 0, "", 0, false, false}}},
      {"Ctrl-Z first on its line",
       "One,1,\r\n\x1A",
       {{1, O::Accepted, 1, "One", 1, false, false},
        {2, O::EndOfFileMark, 0, "", 0, false, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("brackets.txt", c.content);
    TRecordingLines observer;
    bool ok = false;
    ReadBracketFrom("brackets.txt", ok, &observer);
    EXPECT_TRUE(ok);
    ExpectReports(observer.Reports, c.reports);
  }
}

// With the second read failing, the plain loader stops after the 112th record without reading on,
// so no error escapes. An observer that asks for more gets the ';' line and two records more from
// the first block, then hits the failing read.
TEST_F(BracketReadTest, LoaderReadsNothingAfterPosition112UnlessTheObserverAsks) {
  // 112 records fit in the first block; a failing second read shows whether
  // the rest of the file is read at all.
  const std::string content = Lines(1, 112) + ";\r\n" + Lines(113, 114) + std::string(9000, 'x');
  ASSERT_LT(Lines(1, 112).size(), 4096u);
  WriteFile("brackets.txt", content);
  for (const bool reads_on : {false, true}) {
    SCOPED_TRACE(reads_on ? "reads on" : "stops");
    testing::ZeroAllTables();
    TRecordingLines observer(reads_on);
    FailingFileApi api(FailingFileApi::Op::Read, 2, EIO);
    TScopedFileApi installed(api);
    bool ok = false;
    if (reads_on) {
      EXPECT_THROW(ReadBracketFrom("brackets.txt", ok, &observer), TError);
    } else {
      ReadBracketFrom("brackets.txt", ok, &observer);
    }
    EXPECT_EQ(NameOf(Last16[16]), "Team112");
    EXPECT_EQ(NameOf(CurrentTeam), "Team112");
    EXPECT_TRUE(IsZeroRecord(Last8[1]));
    ASSERT_GE(observer.Reports.size(), 112u);
    EXPECT_EQ(observer.Reports[111].Position, 112);
    EXPECT_EQ(observer.Reports.size(), reads_on ? 115u : 112u);
  }
  // Read to the end: every later line, the last one without an end included.
  TRecordingLines observer(true);
  bool ok = false;
  ReadBracketFrom("brackets.txt", ok, &observer);
  ASSERT_EQ(observer.Reports.size(), 116u);
  for (std::size_t i = 112; i < 116; ++i) {
    EXPECT_EQ(observer.Reports[i].Line, static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(observer.Reports[i].Outcome, TLineOutcome::PastLastPosition);
    EXPECT_TRUE(IsZeroRecord(observer.Reports[i].Record));
  }
}

// The reading as it was before it became a stream: each line held whole,
// then split. Kept here as the reference the stream must match.
void ReadWholeLines(const std::string& content) {
  std::memset(Teams.Slot, 0, sizeof Teams.Slot);
  ClearRounds();
  int position = 1;
  const auto store = [&position](const std::string& line) {
    std::int32_t rank, wins, losses;
    std::string name;
    bool valid;
    ParseBracketLine(rank, wins, losses, line, name, valid);
    if (!valid) return;
    ClearTeam();
    SetName(CurrentTeam, name);
    CurrentTeam.Rank = rank;
    CurrentTeam.Wins = wins;
    CurrentTeam.Losses = losses;
    *BracketRecord(position++) = CurrentTeam;
  };
  std::string line;
  bool after_cr = false;
  for (const char c : content) {
    if (after_cr) {
      after_cr = false;
      // Skipping only an LF that directly follows a CR makes CR LF one line end while a lone LF
      // stays in the line.
      if (c == '\n') continue;
    }
    if (c == '\x1A') break;
    if (c == '\r') {
      store(line);
      line.clear();
      after_cr = true;
      if (position > kBracketPositions) return;
    } else {
      line.push_back(c);
    }
  }
  // A last line without CR, or one cut by Ctrl-Z, is still parsed.
  if (!line.empty()) store(line);
}

// Raw bytes of CurrentTeam and every table, so the comparison catches any byte the two readings
// set differently.
std::string AllTableBytes() {
  std::string bytes(reinterpret_cast<const char*>(&CurrentTeam), sizeof CurrentTeam);
  for (TTableId table : kAllTables) {
    const auto records = TableRecords(table);
    bytes.append(reinterpret_cast<const char*>(records.data()), records.size_bytes());
  }
  return bytes;
}

// Both hand-made files put a CR at byte 4095, the last of the first block, and its LF at byte
// 4096.
TEST_F(BracketReadTest, StreamReadsExactlyWhatWholeLinesGave) {
  // Random files over the characters that matter, long enough to cross the
  // reader's 4096-byte blocks, plus a CR LF split across the first boundary.
  std::vector<std::string> files = {std::string(4095, 'a') + "\r\nB,1,2,3,\r\n",
                                    "Split,1,2,3," + std::string(4083, ' ') + "\r\nX,4,5,6,"};
  // The fixed seed gives the same files each run; repeated alphabet characters are drawn more
  // often, and the bound sizeof alphabet - 2 leaves out the terminating NUL.
  std::mt19937 random(20150315);
  const char alphabet[] = "\r\r\r\n\n,,,,,0123456789999 ;-aZ\x1A\t";
  for (int i = 0; i < 400; ++i) {
    // The first 300 files stay within 300 bytes; the last 100 reach 12000 and so cross block
    // boundaries.
    std::string file(std::uniform_int_distribution<int>(0, i < 300 ? 300 : 12000)(random), ' ');
    for (char& c : file) {
      c = alphabet[std::uniform_int_distribution<int>(0, sizeof alphabet - 2)(random)];
    }
    if (i % 3 == 0) std::erase(file, '\x1A');
    files.push_back(file);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE("file " + std::to_string(i));
    // Both readings start from the same CurrentTeam bytes, so a file that stores nothing leaves
    // equal bytes.
    std::memset(&CurrentTeam, 0x55, sizeof CurrentTeam);
    ReadWholeLines(files[i]);
    const std::string expected = AllTableBytes();
    std::memset(&CurrentTeam, 0x55, sizeof CurrentTeam);
    WriteFile("brackets.txt", files[i]);
    bool ok = false;
    LoadBracket(ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(AllTableBytes(), expected);
  }
}

// Runs body in a child process whose address space may grow by at most
// `budget` bytes; gives the child's exit status (0 when body returned 0).
int RunWithinMemoryBudget(std::size_t budget, const std::function<int()>& body) {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  const pid_t child = fork();
  if (child == 0) {
    const rlimit limit{pages * sysconf(_SC_PAGESIZE) + budget,
                       pages * sysconf(_SC_PAGESIZE) + budget};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(90);
    int status = 91;
    try {
      status = body();
    } catch (const std::bad_alloc&) {
      status = 92;
    } catch (...) {
      status = 93;
    }
    _exit(status);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

constexpr std::size_t kMemoryBudget = 32u << 20;

TEST(BracketReadMemoryTest, LineOf256MegabytesWithin32Megabytes) {
  if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer reserves address space of its own";
  constexpr std::uint64_t kLength = 256u << 20;
  // The file is "Long", 256 MiB of 'x' and a 22-byte tail. Delivered() equal to the length plus 4
  // plus 22 shows the whole file was read, while the name keeps 18 characters.
  const int status = RunWithinMemoryBudget(kMemoryBudget, [] {
    bench::TGeneratedFileApi api("generated.txt", "Long", 'x', kLength,
                                 ",1,2,3,\r\nNext,4,5,6,\r\n");
    TScopedFileApi installed(api);
    testing::ZeroAllTables();
    TRecordingLines observer;
    bool ok = false;
    ReadBracketFrom("generated.txt", ok, &observer);
    if (!ok || observer.Reports.size() != 2) return 1;
    if (NameOf(Teams[1]) != "Longxxxxxxxxxxxxxx" || Teams[1].Losses != 3) return 2;
    if (!observer.Reports[0].NameCut || NameOf(Teams[2]) != "Next") return 3;
    return api.Delivered() == kLength + 4 + 22 ? 0 : 4;
  });
  EXPECT_EQ(status, 0);
}

TEST(BracketReadMemoryTest, EndlessInputIsReadOnWithinTheBudget) {
  // Like a file linked to /dev/zero through a layer that admits it: NUL bytes
  // without a line end or end. The reader keeps reading; the layer stops it
  // with a read error after 128 MB.
  if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer reserves address space of its own";
  constexpr std::uint64_t kStopAt = 128u << 20;
  // Delivered() of exactly 128 MiB shows reading went on until the failure, and the endless line
  // stored nothing in Teams[1].
  const int status = RunWithinMemoryBudget(kMemoryBudget, [] {
    bench::TGeneratedFileApi api("zero", "", '\0', bench::TGeneratedFileApi::kEndless, "");
    api.FailAfter(kStopAt);
    TScopedFileApi installed(api);
    bool ok = false;
    try {
      LoadBracketFrom("zero", ok);
      return 1;
    } catch (const TError& error) {
      if (error.Message() != "I/O error 1005") return 2;
    }
    if (!ok || !IsZeroRecord(Teams[1])) return 3;
    return api.Delivered() == kStopAt ? 0 : 4;
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace quintrel
