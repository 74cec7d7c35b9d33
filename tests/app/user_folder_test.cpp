// The user's folder: where it is, how it is made on the first start, and that
// a brackets.txt of the user's is never replaced.
#include "app/user_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "data/error.h"
#include "test_support.h"

namespace quintrel {
namespace {

namespace fs = std::filesystem;
using testing::FailingFileApi;
using testing::ReadFile;
using testing::TempFolderTest;
using testing::WriteFile;

// Two team lines ending in CR LF; copies are compared with it byte for byte.
constexpr char kSample[] = "Harbor City,1,30,2,\r\nColdwater,16,12,19,\r\n";

// XDG_DATA_HOME counts only when it is set and absolute; otherwise HOME's .local/share is used.
// For example, "relative/data" with HOME "/home/u" gives "/home/u/.local/share/quintrel". A HOME
// that is unset, empty or relative in that case is an error.
TEST(UserFolderPathTest, FollowsTheDataHomeRule) {
  const struct {
    const char* data_home;
    const char* home;
    const char* folder;  // nullptr: an error
  } cases[] = {
      {"/data", "/home/u", "/data/quintrel"},
      {"/data", nullptr, "/data/quintrel"},
      {nullptr, "/home/u", "/home/u/.local/share/quintrel"},
      {"", "/home/u", "/home/u/.local/share/quintrel"},
      {"relative/data", "/home/u", "/home/u/.local/share/quintrel"},
      {nullptr, nullptr, nullptr},
      {nullptr, "", nullptr},
      {"", "home/u", nullptr},
  };
  for (const auto& c : cases) {
    // Each row is labelled with both variables, "(unset)" for a missing one, so a failure names
    // its row.
    SCOPED_TRACE(std::string(c.data_home ? c.data_home : "(unset)") + " " +
                 (c.home ? c.home : "(unset)"));
    if (c.folder) {
      EXPECT_EQ(UserFolderPath(c.data_home, c.home), fs::path(c.folder));
    } else {
      try {
        UserFolderPath(c.data_home, c.home);
        ADD_FAILURE() << "no error";
      } catch (const TError& error) {
        EXPECT_EQ(error.Message(), "Cannot find the home folder: HOME is not set to a folder");
      }
    }
  }
}

// The build puts the sample where the built program looks for it.
TEST(SampleFieldPathTest, TheBuiltProgramFindsTheSample) {
  const fs::path sample = SampleFieldPath(QUINTREL_PROGRAM_PATH);
  ASSERT_TRUE(fs::exists(sample)) << sample;
  EXPECT_EQ(ReadFile(sample.string()), ReadFile(QUINTREL_SAMPLE_BRACKET));
  // The sample sits in share/quintrel beside the program's bin folder: "/usr/bin/quintrel" gives
  // "/usr/share/quintrel/brackets.txt".
  EXPECT_EQ(SampleFieldPath("/usr/bin/quintrel"), fs::path("/usr/share/quintrel/brackets.txt"));
}

class PrepareUserFolderTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    WriteFile("sample.txt", kSample);
  }
  // Three levels deep, so PrepareUserFolder must make every missing parent folder, not just the
  // last.
  const fs::path folder_in_ = fs::path("data") / "deeper" / "quintrel";
  const fs::path sample_ = "sample.txt";
  fs::path Bracket() const { return folder_in_ / "brackets.txt"; }
};

TEST_F(PrepareUserFolderTest, FirstStartMakesTheFolderWithTheSample) {
  // The first call makes the whole chain of folders and copies the sample into it.
  EXPECT_EQ(PrepareUserFolder(folder_in_, sample_), TSampleCopy::Copied);
  EXPECT_TRUE(fs::is_directory(folder_in_));
  EXPECT_EQ(ReadFile(Bracket().string()), kSample);

  // The next start finds the user's own field and leaves it alone.
  WriteFile(Bracket().string(), "Mine,1,1,1,\r\n");
  EXPECT_EQ(PrepareUserFolder(folder_in_, sample_), TSampleCopy::KeptExisting);
  EXPECT_EQ(ReadFile(Bracket().string()), "Mine,1,1,1,\r\n");
}

// Any entry named brackets.txt is kept: a file, a link to the user's file
// elsewhere, even a link to nowhere, which is not written through.
TEST_F(PrepareUserFolderTest, AnExistingEntryIsNeverReplaced) {
  enum class Kind { File, Link, DanglingLink };
  for (Kind kind : {Kind::File, Kind::Link, Kind::DanglingLink}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // Each kind starts with no "data" and no "elsewhere.txt", so what one kind leaves behind does
    // not affect the next.
    fs::remove_all("data");
    fs::remove("elsewhere.txt");
    fs::create_directories(folder_in_);
    // Absolute, because a link's relative target would be read from the link's own folder.
    const fs::path elsewhere = fs::absolute("elsewhere.txt");
    if (kind == Kind::File) WriteFile(Bracket().string(), "Mine,1,1,1,\r\n");
    if (kind == Kind::Link) WriteFile(elsewhere.string(), "Mine,1,1,1,\r\n");
    if (kind != Kind::File) fs::create_symlink(elsewhere, Bracket());

    EXPECT_EQ(PrepareUserFolder(folder_in_, sample_), TSampleCopy::KeptExisting);
    // The target still does not exist and the link remains, so nothing was written through the
    // dangling link.
    if (kind == Kind::DanglingLink) {
      EXPECT_FALSE(fs::exists(elsewhere));
      EXPECT_TRUE(fs::is_symlink(Bracket()));
    } else {
      EXPECT_EQ(ReadFile(Bracket().string()), "Mine,1,1,1,\r\n");
    }
  }
}

TEST_F(PrepareUserFolderTest, MissingSampleLeavesTheFolderWithoutBrackets) {
  EXPECT_EQ(PrepareUserFolder(folder_in_, "no-such-sample.txt"), TSampleCopy::NoSample);
  // The folder is still made when the sample is missing; only the copy is left out.
  EXPECT_TRUE(fs::is_directory(folder_in_));
  EXPECT_FALSE(fs::exists(Bracket()));
}

// A file where a folder should be: as root, too, the folder cannot be made.
TEST_F(PrepareUserFolderTest, AFolderThatCannotBeMadeIsAClearError) {
  // "data" blocks the first folder of folder_in_, while "plain" takes the folder's own name. The
  // message names the folder as it was given.
  const struct {
    const char* file;  // made as a plain file
    fs::path folder;
  } cases[] = {
      {"data", folder_in_},
      {"plain", "plain"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    fs::remove_all("data");
    WriteFile(c.file, "not a folder");
    try {
      PrepareUserFolder(c.folder, sample_);
      ADD_FAILURE() << "no error";
    } catch (const TError& error) {
      EXPECT_EQ(error.Kind(), TErrorKind::InputOutput);
      EXPECT_EQ(error.Message(),
                "Cannot create the folder " + c.folder.string() + ": Invalid filename");
    }
    // The file in the way keeps its content, and it is removed so the next case starts clean.
    EXPECT_EQ(ReadFile(c.file), "not a folder");
    fs::remove(c.file);
  }
}

// A copy that fails at any step leaves no brackets.txt, so the next start
// copies the whole sample again.
TEST_F(PrepareUserFolderTest, AFailedCopyLeavesNoBracketsFile) {
  // Failures while reading the sample say "Cannot read the sample field"; failures at the target
  // say "Cannot copy the sample field to". The errno shows up as "File access denied", "Disk full"
  // or "I/O error 1005".
  const struct {
    FailingFileApi::Op op;
    int fail_at;
    int error;
    const char* message;
  } cases[] = {
      {FailingFileApi::Op::Open, 1, EACCES,
       "Cannot read the sample field sample.txt: File access denied"},
      {FailingFileApi::Op::Read, 1, EIO, "Cannot read the sample field sample.txt: I/O error 1005"},
      {FailingFileApi::Op::Create, 1, EACCES,
       "Cannot copy the sample field to data/deeper/quintrel/brackets.txt: File access denied"},
      {FailingFileApi::Op::Write, 1, ENOSPC,
       "Cannot copy the sample field to data/deeper/quintrel/brackets.txt: Disk full"},
      {FailingFileApi::Op::Sync, 1, EIO,
       "Cannot copy the sample field to data/deeper/quintrel/brackets.txt: I/O error 1005"},
      {FailingFileApi::Op::Close, 2, EIO,
       "Cannot copy the sample field to data/deeper/quintrel/brackets.txt: I/O error 1005"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    fs::remove_all("data");
    {
      // The failing file functions are installed only inside this block, so the retry below uses
      // the real ones.
      FailingFileApi failing(c.op, c.fail_at, c.error);
      TScopedFileApi installed(failing);
      try {
        PrepareUserFolder(folder_in_, sample_);
        ADD_FAILURE() << "no error";
      } catch (const TError& error) {
        EXPECT_EQ(error.Message(), c.message);
      }
      // The count stops at fail_at, so the copy does not go on after the first failure.
      EXPECT_EQ(failing.calls(), c.fail_at);
    }
    // Whatever step failed, no partial brackets.txt is left, and the next call copies the whole
    // sample.
    EXPECT_FALSE(fs::exists(Bracket()));
    EXPECT_EQ(PrepareUserFolder(folder_in_, sample_), TSampleCopy::Copied);
    EXPECT_EQ(ReadFile(Bracket().string()), kSample);
  }
}

}  // namespace
}  // namespace quintrel
