// Saving behaves, for the user, like writing the named file: links stay and
// lead to the new content, permissions, owner and group stay, hard links and
// read-only folders are written in place, and temporary files never pile up.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "data/error.h"
#include "data/tables.h"
#include "storage/bracket_file.h"
#include "storage/forwarding_file_api.h"
#include "storage/roster_file.h"
#include "test_support.h"

namespace quintrel {
namespace {

namespace fs = std::filesystem;
using testing::FailingFileApi;
using testing::ReadFile;
using testing::WriteFile;

struct TSaver {
  const char* File;
  const char* Temp;  // the hidden temporary file of File
  std::function<void(const std::string& stem, bool& ok)> Save;
  const char* Stem;
};

const TSaver kSavers[] = {
    {"brackets.txt", ".brackets.txt.tmp",
     [](const std::string& stem, bool& ok) { SaveBracket(stem, ok); }, "brackets"},
    {"roster.dat", ".roster.dat.tmp",
     [](const std::string& stem, bool& ok) { SaveRoster(stem, ok); }, "roster"},
};

struct stat StatOf(const char* path) {
  struct stat st {};
  EXPECT_EQ(stat(path, &st), 0) << path;
  return st;
}

std::set<std::string> EntriesOf(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class SaveSetupTest : public testing::TempFolderTest {
 public:
  static void FillTeams(int variant) {
    for (int k = 1; k <= 64; ++k) {
      std::memset(&Teams[k], 0, sizeof(TTeam));
      SetName(Teams[k], "Team " + std::to_string(k + 100 * variant));
      Teams[k].Rank = k % 16 + 1;
    }
  }

 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    previous_umask_ = umask(022);
    FillTeams(0);
  }
  void TearDown() override {
    umask(previous_umask_);
    TempFolderTest::TearDown();
  }

  // What a plain save of the current tables writes.
  static std::string Expected(const TSaver& saver) {
    fs::create_directories("expected");
    bool ok = false;
    saver.Save(std::string("expected/") + saver.Stem, ok);
    const std::string bytes = ReadFile(std::string("expected/") + saver.File);
    fs::remove_all("expected");
    return bytes;
  }

 private:
  mode_t previous_umask_ = 022;
};

TEST_F(SaveSetupTest, SymbolicLinkStaysAndItsTargetGetsTheContent) {
  const struct {
    const char* what;
    std::function<std::string(const char* file)> make;  // gives the target
  } cases[] = {
      {"link into a subfolder",
       [](const char* file) {
         WriteFile("data/real", "old");
         fs::create_symlink("data/real", file);
         return std::string("data/real");
       }},
      {"chain of two links, the second relative to its folder",
       [](const char* file) {
         WriteFile("data/real", "old");
         fs::create_symlink("real", "data/hop");
         fs::create_symlink("data/hop", file);
         return std::string("data/real");
       }},
      {"absolute link",
       [this](const char* file) {
         WriteFile("data/real", "old");
         fs::create_symlink(folder_ / "data/real", file);
         return std::string("data/real");
       }},
      {"dangling link: its target is created",
       [](const char* file) {
         fs::create_symlink("data/new", file);
         return std::string("data/new");
       }},
  };
  for (const TSaver& saver : kSavers) {
    const std::string expected = Expected(saver);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(saver.File) + ": " + c.what);
      for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
      fs::create_directory("data");
      const std::string target = c.make(saver.File);
      const fs::path link_text = fs::read_symlink(saver.File);
      bool ok = false;
      saver.Save(saver.Stem, ok);
      EXPECT_TRUE(ok);
      ASSERT_TRUE(fs::is_symlink(saver.File));
      EXPECT_EQ(fs::read_symlink(saver.File), link_text);
      EXPECT_EQ(ReadFile(target), expected);
      EXPECT_EQ(EntriesOf("."), (std::set<std::string>{"data", saver.File}));
      for (const std::string& name : EntriesOf("data")) {
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
      }
    }
  }
}

TEST_F(SaveSetupTest, PermissionBitsOwnerAndGroupStay) {
  // A save that made a new file would give 0644 under the umask of 022.
  const mode_t modes[] = {0600, 0640, 0660, 0604, 0666, 0700};
  // Another owner and group where this process may give them.
  uid_t owner = geteuid();
  gid_t group = getegid();
  if (geteuid() == 0) {
    owner = group = 65534;
  } else {
    gid_t groups[64];
    const int count = getgroups(64, groups);
    for (int i = 0; i < count; ++i) {
      if (groups[i] != getegid()) group = groups[i];
    }
  }
  for (const TSaver& saver : kSavers) {
    for (const mode_t mode : modes) {
      SCOPED_TRACE(std::string(saver.File) + " mode " + std::to_string(mode));
      WriteFile(saver.File, "old");
      ASSERT_EQ(chmod(saver.File, mode), 0);
      ASSERT_EQ(chown(saver.File, owner, group), 0);
      bool ok = false;
      saver.Save(saver.Stem, ok);
      EXPECT_TRUE(ok);
      const struct stat st = StatOf(saver.File);
      EXPECT_EQ(st.st_mode & 07777, mode);
      EXPECT_EQ(st.st_uid, owner);
      EXPECT_EQ(st.st_gid, group);
      EXPECT_NE(ReadFile(saver.File), "old");
    }
  }
}

TEST_F(SaveSetupTest, FileWithSeveralNamesIsWrittenInPlace) {
  for (const TSaver& saver : kSavers) {
    SCOPED_TRACE(saver.File);
    const std::string expected = Expected(saver);
    WriteFile(saver.File, std::string(5000, 'z'));
    fs::create_hard_link(saver.File, "other name");
    const ino_t inode = StatOf(saver.File).st_ino;
    bool ok = false;
    saver.Save(saver.Stem, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StatOf(saver.File).st_ino, inode);
    EXPECT_EQ(StatOf(saver.File).st_nlink, 2u);
    EXPECT_EQ(ReadFile("other name"), expected);  // truncated first: no "z" is left
    EXPECT_EQ(EntriesOf("."), (std::set<std::string>{"other name", saver.File}));

    // Not atomic: a failed write in place leaves what was written, here nothing.
    FailingFileApi api(FailingFileApi::Op::Write, 1, ENOSPC);
    TScopedFileApi installed(api);
    try {
      saver.Save(saver.Stem, ok);
      ADD_FAILURE() << "saved";
    } catch (const TError& error) {
      EXPECT_EQ(error.Message(), "Disk full");
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadFile("other name"), "");
    EXPECT_EQ(StatOf(saver.File).st_ino, inode);
    fs::remove("other name");
    fs::remove(saver.File);
  }
}

// Runs body as a process that may not create files in the current folder:
// this process itself when it is not privileged (the folder is made
// read-only), otherwise a child that gives up its privileges to become
// nobody in a folder that only the privileged user may change. Gives body's
// result, or -1 when the setup failed.
int InFolderWithoutCreate(const fs::path& folder, const std::function<int()>& body) {
  if (geteuid() != 0) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const int result = body();
    fs::permissions(folder, fs::perms::owner_all);
    return result;
  }
  fs::permissions(folder, fs::perms(0755));
  constexpr uid_t kNobody = 65534;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (lchown(entry.path().c_str(), kNobody, kNobody) != 0) return -1;
  }
  const pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(99);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SaveSetupTest, FolderWhereNoFileCanBeCreated) {
  // Result codes of the body: 0 saved, 1 refused with "File access denied",
  // 2 anything else.
  const auto save = [](const TSaver& saver) {
    return [&saver] {
      bool ok = false;
      try {
        saver.Save(saver.Stem, ok);
        return ok ? 0 : 2;
      } catch (const TError& error) {
        return error.Message() == "File access denied" ? 1 : 2;
      }
    };
  };
  for (const TSaver& saver : kSavers) {
    SCOPED_TRACE(saver.File);
    const std::string expected = Expected(saver);
    // A writable file is written in place; its mode stays.
    WriteFile(saver.File, std::string(5000, 'z'));
    ASSERT_EQ(chmod(saver.File, 0640), 0);
    EXPECT_EQ(InFolderWithoutCreate(folder_, save(saver)), 0);
    EXPECT_EQ(ReadFile(saver.File), expected);
    EXPECT_EQ(StatOf(saver.File).st_mode & 07777, 0640u);
    EXPECT_EQ(EntriesOf("."), std::set<std::string>{saver.File});
    // A read-only file there is refused and kept.
    WriteFile(saver.File, "keep");
    ASSERT_EQ(chmod(saver.File, 0444), 0);
    EXPECT_EQ(InFolderWithoutCreate(folder_, save(saver)), 1);
    EXPECT_EQ(ReadFile(saver.File), "keep");
    // A missing file cannot be made there.
    fs::remove(saver.File);
    EXPECT_EQ(InFolderWithoutCreate(folder_, save(saver)), 1);
    EXPECT_TRUE(EntriesOf(".").empty());
  }
}

// A file system that keeps no locks: saves cannot take turns there, but
// still work, one at a time.
class TNoLocks : public ForwardingFileApi {
 public:
  int Lock(int, int& lock_handle) override {
    lock_handle = -1;
    return ENOLCK;
  }
};

TEST_F(SaveSetupTest, LeftoverTemporaryFileIsRemoved) {
  ForwardingFileApi with_locks;
  TNoLocks without_locks;
  for (TFileApi* api :
       {static_cast<TFileApi*>(&with_locks), static_cast<TFileApi*>(&without_locks)}) {
    TScopedFileApi installed(*api);
    for (const TSaver& saver : kSavers) {
      for (const bool file_exists : {true, false}) {
        SCOPED_TRACE(std::string(saver.File) + (file_exists ? " present" : " missing") +
                     (api == &with_locks ? "" : ", no locks"));
        if (file_exists) WriteFile(saver.File, "old");
        WriteFile(saver.Temp, "half a save");
        ASSERT_EQ(chmod(saver.Temp, 0400), 0);
        bool ok = false;
        saver.Save(saver.Stem, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(EntriesOf("."), std::set<std::string>{saver.File});
        EXPECT_EQ(ReadFile(saver.File), Expected(saver));
        fs::remove(saver.File);
      }
    }
  }
}

// Runs Save of saver in a loop as a child process, the tables filled with
// versions first and first + 1 in turn. It writes one byte to the pipe
// `started` after its first save or its failure, whichever comes first; the
// first error's message goes to the pipe `failed` and ends the child.
pid_t StartSaving(const TSaver& saver, int first, int started, int failed) {
  const pid_t child = fork();
  if (child != 0) return child;
  for (int i = 0;; ++i) {
    SaveSetupTest::FillTeams(first + i % 2);
    bool ok = false;
    try {
      saver.Save(saver.Stem, ok);
    } catch (const TError& error) {
      const std::string text = error.Message() + "\n";
      [[maybe_unused]] const ssize_t written = write(failed, text.data(), text.size());
      if (i == 0) [[maybe_unused]]
        const ssize_t signalled = write(started, "f", 1);
      _exit(1);
    }
    if (i == 0) [[maybe_unused]]
      const ssize_t written = write(started, "s", 1);
  }
}

std::string ReadAll(int pipe_end) {
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(pipe_end, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

TEST_F(SaveSetupTest, TwoProgramsSavingOneFileKilledAnywhereLeaveOneWholeVersion) {
  for (const TSaver& saver : kSavers) {
    SCOPED_TRACE(saver.File);
    std::set<std::string> versions;
    for (int variant = 0; variant < 4; ++variant) {
      FillTeams(variant);
      versions.insert(Expected(saver));
    }
    ASSERT_EQ(versions.size(), 4u);
    WriteFile(saver.File, *versions.begin());
    int started[2], failed[2];
    ASSERT_EQ(pipe(started), 0);
    ASSERT_EQ(pipe(failed), 0);
    std::mt19937 random(4711);
    for (int round = 0; round < 30; ++round) {
      const pid_t first = StartSaving(saver, 0, started[1], failed[1]);
      const pid_t second = StartSaving(saver, 2, started[1], failed[1]);
      // Both have saved (or failed) once before the clock starts.
      char bytes[2];
      for (int got = 0; got < 2;) {
        const ssize_t n = read(started[0], bytes, 2 - got);
        if (n <= 0) break;
        got += static_cast<int>(n);
      }
      usleep(std::uniform_int_distribution<useconds_t>(0, 5000)(random));
      kill(first, SIGKILL);
      // The other goes on alone for a moment: it meets what the first left.
      usleep(std::uniform_int_distribution<useconds_t>(0, 1000)(random));
      kill(second, SIGKILL);
      waitpid(first, nullptr, 0);
      waitpid(second, nullptr, 0);
      const std::set<std::string> entries = EntriesOf(".");
      EXPECT_TRUE(entries == std::set<std::string>{saver.File} ||
                  entries == (std::set<std::string>{saver.File, saver.Temp}))
          << "round " << round;
      EXPECT_EQ(versions.count(ReadFile(saver.File)), 1u) << "round " << round;
    }
    close(started[0]);
    close(started[1]);
    close(failed[1]);
    EXPECT_EQ(ReadAll(failed[0]), "") << "a save failed because of the other";
    close(failed[0]);
    bool ok = false;
    saver.Save(saver.Stem, ok);
    EXPECT_EQ(EntriesOf("."), std::set<std::string>{saver.File});
    fs::remove(saver.File);
  }
}

TEST_F(SaveSetupTest, SaveWaitsForAnotherSavesTemporaryFileInsteadOfRemovingIt) {
  // Another save in the middle of its work: its temporary file locked
  // through an open file of its own (flock locks belong to the open file).
  const TSaver& saver = kSavers[0];
  const int other = open(saver.Temp, O_RDWR | O_CREAT | O_EXCL, 0644);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  ASSERT_EQ(write(other, "other's", 7), 7);
  int renamed = -1;
  std::thread finish([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    renamed = rename(saver.Temp, saver.File);
    close(other);
  });
  bool ok = false;
  saver.Save(saver.Stem, ok);
  finish.join();
  EXPECT_TRUE(ok);
  EXPECT_EQ(renamed, 0) << "the other save's temporary file was taken away";
  EXPECT_EQ(ReadFile(saver.File), Expected(saver)) << "the later save wins";
  EXPECT_EQ(EntriesOf("."), std::set<std::string>{saver.File});
}

// Passes every call on, except that renames fail with EIO when asked and
// every removal fails with `error`.
class TCleanUpFails : public ForwardingFileApi {
 public:
  TCleanUpFails(bool rename_fails, int error) : rename_fails_(rename_fails), error_(error) {}
  int Rename(const std::string& from, const std::string& to) override {
    return rename_fails_ ? EIO : ForwardingFileApi::Rename(from, to);
  }
  int Remove(const std::string&) override { return error_; }

 private:
  bool rename_fails_;
  int error_;
};

TEST_F(SaveSetupTest, CleanUpThatFailsIsInTheMessage) {
  const struct {
    const char* what;
    bool after_failed_rename;  // else a leftover is in the way from the start
    const char* message;
  } cases[] = {
      {"the failed save's temporary file stays", true,
       "I/O error 1005; the temporary file .brackets.txt.tmp was left behind"},
      {"a leftover temporary file cannot be removed", false,
       "File access denied; the temporary file .brackets.txt.tmp could not be removed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("brackets.txt", "old");
    if (!c.after_failed_rename) WriteFile(".brackets.txt.tmp", "leftover");
    {
      TCleanUpFails api(c.after_failed_rename, c.after_failed_rename ? EPERM : EACCES);
      TScopedFileApi installed(api);
      bool ok = true;
      try {
        SaveBracket("brackets", ok);
        ADD_FAILURE() << "saved";
      } catch (const TError& error) {
        EXPECT_EQ(error.Message(), c.message);
      }
      EXPECT_FALSE(ok);
    }
    EXPECT_EQ(ReadFile("brackets.txt"), "old");
    EXPECT_EQ(EntriesOf("."), (std::set<std::string>{".brackets.txt.tmp", "brackets.txt"}));
    bool ok = false;
    SaveBracket("brackets", ok);  // the next save clears it away
    EXPECT_EQ(EntriesOf("."), std::set<std::string>{"brackets.txt"});
  }
}

TEST_F(SaveSetupTest, FailedOpenLeavesTheScratchRecordAndLineText) {
  const struct {
    const char* what;
    bool file_exists;
    FailingFileApi::Op op;
  } cases[] = {
      {"create fails", false, FailingFileApi::Op::Create},
      {"the existing file may not be written", true, FailingFileApi::Op::Open},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.file_exists) WriteFile("brackets.txt", "old");
    std::memset(&CurrentTeam, 0x5A, sizeof CurrentTeam);
    LineText.Assign("line before the save");
    const TTeam current = CurrentTeam;
    FailingFileApi api(c.op, 1, EACCES);
    TScopedFileApi installed(api);
    bool ok = true;
    EXPECT_THROW(SaveBracket("brackets", ok), TError);
    EXPECT_EQ(std::memcmp(&CurrentTeam, &current, sizeof current), 0);
    EXPECT_EQ(LineText.View(), "line before the save");
  }
}

}  // namespace
}  // namespace quintrel
