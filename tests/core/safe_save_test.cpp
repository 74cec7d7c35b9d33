// Saving never destroys the previous file: every failure during a save leaves
// it byte for byte as it was, with no temporary file behind.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/error.h"
#include "data/tables.h"
#include "storage/bracket_file.h"
#include "storage/roster_file.h"
#include "test_support.h"

namespace quintrel {
namespace {

using testing::FailingFileApi;
using testing::ReadFile;
using testing::WriteFile;

// One save function and the file name it writes.
struct Saver {
  const char* what;
  const char* file;
  std::function<void(bool&)> save;
};

const Saver kSavers[] = {
    {"bracket", "brackets.txt", [](bool& ok) { SaveBracket("brackets", ok); }},
    {"roster", "roster.dat", [](bool& ok) { SaveRoster("roster", ok); }},
};

class SafeSaveTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    for (int k = 1; k <= 64; ++k) {
      SetName(Teams[k], "Team " + std::to_string(k));
      // Ranks cycle through 1..16, so both savers have non-empty data to write.
      Teams[k].Rank = k % 16 + 1;
    }
  }
};

// For each errno, the first call is made to fail, then the second, and so on, until a save gets
// through. Each failure must give the mapped code and message, clear ok, keep the old content and
// leave no other entry in the folder.
TEST_F(SafeSaveTest, EveryFailingCallLeavesThePreviousFile) {
  const struct {
    int error;
    int code;
    const char* message;
  } errors[] = {
      {ENOSPC, 101, "Disk full"}, {EIO, 1005, "I/O error 1005"}, {EACCES, 5, "File access denied"}};
  for (const Saver& saver : kSavers) {
    // Clears both files, so the folder holds only the file of the saver under test.
    std::filesystem::remove_all("brackets.txt");
    std::filesystem::remove_all("roster.dat");
    for (const auto& e : errors) {
      const std::string previous = "previous content\r\n";
      bool failed_somewhere = true;
      // Fail the first call, then the second, ... until a save runs through.
      for (int n = 1; failed_somewhere; ++n) {
        SCOPED_TRACE(std::string(saver.what) + " call " + std::to_string(n));
        WriteFile(saver.file, previous);
        // The n-th file call of any kind fails with the given errno.
        FailingFileApi api(FailingFileApi::Op::Any, n, e.error);
        TScopedFileApi installed(api);
        bool ok = true;
        try {
          saver.save(ok);
          // Reached only when the save went through without an injected failure, which ends the
          // loop for this errno.
          failed_somewhere = false;
        } catch (const TError& error) {
          EXPECT_EQ(error.Code(), e.code);
          EXPECT_EQ(error.Message(), e.message);
          EXPECT_FALSE(ok);
          EXPECT_EQ(ReadFile(saver.file), previous);
          EXPECT_EQ(testing::FolderEntries(), std::vector<std::string>{saver.file});
        }
        if (!failed_somewhere) {
          EXPECT_TRUE(ok);
          EXPECT_GT(n, 4) << "a save opens, creates, writes, syncs, closes and renames";
        }
      }
    }
  }
}

// With no earlier file, a failure at create, write, close or rename must leave the folder empty.
TEST_F(SafeSaveTest, FailureWithoutAPreviousFileLeavesNoFile) {
  for (const Saver& saver : kSavers) {
    for (auto op : {FailingFileApi::Op::Create, FailingFileApi::Op::Write,
                    FailingFileApi::Op::Close, FailingFileApi::Op::Rename}) {
      FailingFileApi api(op, 1, ENOSPC);
      TScopedFileApi installed(api);
      bool ok = true;
      EXPECT_THROW(saver.save(ok), TError);
      EXPECT_FALSE(ok);
      EXPECT_TRUE(testing::FolderEntries().empty());
    }
  }
}

TEST_F(SafeSaveTest, ShortWriteIsDiskFull) {
  // A layer whose writes store nothing, as on a full disk.
  class NothingWritten : public FailingFileApi {
   public:
    // Writes are answered by the overriding Write below.
    NothingWritten() : FailingFileApi(Op::Any, 0, 0) {}
    int Write(int, const void*, std::size_t, std::size_t& count) override {
      // A write that reports success but stores 0 bytes is a short write. The savers turn it into
      // "Disk full" and remove their temporary file.
      count = 0;
      return 0;
    }
  } api;
  TScopedFileApi installed(api);
  for (const Saver& saver : kSavers) {
    bool ok = true;
    try {
      saver.save(ok);
      FAIL() << saver.what;
    } catch (const TError& error) {
      EXPECT_EQ(error.Message(), "Disk full");
    }
    EXPECT_TRUE(testing::FolderEntries().empty());
  }
}

TEST_F(SafeSaveTest, ExistingFileThatMayNotBeWrittenIsNotReplaced) {
  for (const Saver& saver : kSavers) {
    WriteFile(saver.file, "keep");
    // Opening the existing file fails with EACCES, and the save stops before anything replaces it.
    FailingFileApi api(FailingFileApi::Op::Open, 1, EACCES);
    TScopedFileApi installed(api);
    bool ok = true;
    try {
      saver.save(ok);
      FAIL() << saver.what;
    } catch (const TError& error) {
      EXPECT_EQ(error.Message(), "File access denied");
    }
    EXPECT_EQ(ReadFile(saver.file), "keep");
  }
}

TEST_F(SafeSaveTest, SaveReplacesTheWholeFile) {
  for (const Saver& saver : kSavers) {
    // The old file is longer than any save and full of 'z'. The new file is shorter and has no
    // 'z', which shows that no old tail remains.
    WriteFile(saver.file, std::string(10000, 'z'));
    bool ok = false;
    saver.save(ok);
    EXPECT_TRUE(ok);
    const std::string content = ReadFile(saver.file);
    EXPECT_EQ(content.find('z'), std::string::npos);
    EXPECT_LT(content.size(), 10000u);
  }
}

// Records the renames and folder syncs; a folder sync fails with `error`
// when it is not 0.
class TFolderSyncWatch : public ForwardingFileApi {
 public:
  // error_ is the errno that SyncFolder returns in place of a real sync; 0 forwards the sync.
  explicit TFolderSyncWatch(int error) : error_(error) {}
  std::vector<std::string> Calls;

  int Rename(const std::string& from, const std::string& to) override {
    // Only the target name is recorded, since the temporary source name may vary.
    Calls.push_back("rename to " + to);
    return ForwardingFileApi::Rename(from, to);
  }
  int SyncFolder(const std::string& folder) override {
    Calls.push_back("sync folder '" + folder + "'");
    // A non-zero error_ is returned without forwarding, so the folder is not synced in that case.
    return error_ != 0 ? error_ : ForwardingFileApi::SyncFolder(folder);
  }

 private:
  int error_;
};

TEST_F(SafeSaveTest, FolderIsSyncedAfterTheRename) {
  namespace fs = std::filesystem;
  using TCalls = std::vector<std::string>;
  const struct {
    const char* what;
    std::function<void()> setup;
    const char* stem;
    TCalls calls;
    // Expected rename and folder sync calls, in order.
    int error;            // of the folder sync
    const char* message;  // "" when the save succeeds
  } cases[] = {
      {"a new file in the current folder",
       [] {},
       "brackets",
       {"rename to brackets.txt", "sync folder ''"},
       0,
       ""},
      {"a file in a subfolder",
       [] { WriteFile("data/brackets.txt", "old"); },
       "data/brackets",
       {"rename to data/brackets.txt", "sync folder 'data/'"},
       0,
       ""},
      {"through a link: the folder of the file it leads to",
       [] {
         WriteFile("data/real.txt", "old");
         fs::create_symlink("data/real.txt", "brackets.txt");
       },
       "brackets",
       {"rename to data/real.txt", "sync folder 'data/'"},
       0,
       ""},
      {"in place (a second name): no rename, the folder unchanged",
       [] {
         WriteFile("brackets.txt", "old");
         // A file with a second hard link is rewritten in place, so no rename or folder sync
         // happens and both names keep the same file.
         fs::create_hard_link("brackets.txt", "second name");
       },
       "brackets",
       {},
       0,
       ""},
      {"a failed folder sync is reported; the new content stays",
       [] {},
       "brackets",
       {"rename to brackets.txt", "sync folder ''"},
       EIO,
       "I/O error 1005; the new content is in place, but its folder could not be written to disk"},
      {"a file system that cannot sync a folder keeps the rename as it does",
       [] {},
       "brackets",
       {"rename to brackets.txt", "sync folder ''"},
       EINVAL,
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty folder, so files and links from the previous case do not
    // affect it.
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    fs::create_directory("data");
    c.setup();
    TFolderSyncWatch api(c.error);
    TScopedFileApi installed(api);
    bool ok = false;
    try {
      SaveBracket(c.stem, ok);
      // No exception, so the case must expect success.
      EXPECT_STREQ(c.message, "");
    } catch (const TError& error) {
      EXPECT_EQ(error.Message(), c.message);
    }
    EXPECT_EQ(api.Calls, c.calls);
    // The file is read through the stem's own path, through the link where there is one, so it
    // shows the saved content in every case.
    const std::string written = ReadFile(std::string(c.stem) + ".txt");
    // Even after a failed folder sync, the new content starting with "Team 1," is in place.
    EXPECT_EQ(written.rfind("Team 1,", 0), 0u) << written;
  }
}

}  // namespace
}  // namespace quintrel
