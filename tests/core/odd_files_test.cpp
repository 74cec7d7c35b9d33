// A bracket or roster file that is not a regular file (directory, FIFO,
// socket, device, or a link to one) counts as a file that cannot be opened:
// loading it changes nothing, saving over it is refused, and neither blocks.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "data/error.h"
#include "data/tables.h"
#include "storage/bracket_file.h"
#include "storage/roster_file.h"
#include "test_support.h"

namespace quintrel {
namespace {

namespace fs = std::filesystem;

// Binding a Unix socket creates the socket file at path. Closing the descriptor afterwards leaves
// that file in place.
void MakeSocket(const char* path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address is zero-filled and at most size minus one bytes are copied, so sun_path stays
  // zero-terminated.
  std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(fd);
}

// One kind of non-regular file. Make creates it under the given name.
struct TOddKind {
  const char* What;
  // fs::status follows links, so a link kind is expected to report its target's type, such as a
  // character device for /dev/zero.
  fs::file_type Type;  // what the name must still be after the attempt
  std::function<void(const char* path)> Make;
};

const TOddKind kOddKinds[] = {
    {"directory", fs::file_type::directory, [](const char* path) { fs::create_directory(path); }},
    {"FIFO", fs::file_type::fifo, [](const char* path) { ASSERT_EQ(mkfifo(path, 0644), 0); }},
    {"socket", fs::file_type::socket, MakeSocket},
    {"link to /dev/zero", fs::file_type::character,
     [](const char* path) { fs::create_symlink("/dev/zero", path); }},
    {"link to a FIFO", fs::file_type::fifo,
     [](const char* path) {
       // The FIFO is created in the per-case work folder, so the relative link "pipe" resolves to
       // it.
       ASSERT_EQ(mkfifo("pipe", 0644), 0);
       fs::create_symlink("pipe", path);
     }},
};

// One load or save call and the file name it touches. Saves marks the calls that must throw
// instead of just clearing ok.
struct TFileUse {
  const char* What;
  const char* File;
  bool Saves;
  std::function<void(bool&)> Call;
};

const TFileUse kFileUses[] = {
    {"LoadBracket", "brackets.txt", false, [](bool& ok) { LoadBracket(ok); }},
    {"LoadRoster", "roster.dat", false, [](bool& ok) { LoadRoster("roster", ok); }},
    {"SaveBracket", "brackets.txt", true, [](bool& ok) { SaveBracket("brackets", ok); }},
    {"SaveRoster", "roster.dat", true, [](bool& ok) { SaveRoster("roster", ok); }},
};

class OddFileTest : public testing::TempFolderTest {
 protected:
  // A call that blocks ends the test program instead of hanging it.
  void SetUp() override {
    TempFolderTest::SetUp();
    // When SIGALRM is not handled, it ends the process, so a blocking open or read fails the run
    // after 20 seconds.
    alarm(20);
  }
  void TearDown() override {
    // Cancels the pending alarm before the next test starts.
    alarm(0);
    TempFolderTest::TearDown();
  }
};

TEST_F(OddFileTest, CountsAsAFileThatCannotBeOpened) {
  for (const TOddKind& kind : kOddKinds) {
    for (const TFileUse& use : kFileUses) {
      SCOPED_TRACE(std::string(use.What) + " on a " + kind.What);
      // Each combination starts in an empty work folder, so the FIFO and link names made for one
      // kind do not clash with the next.
      fs::current_path(folder_);
      fs::remove_all("work");
      fs::create_directory("work");
      fs::current_path("work");
      kind.Make(use.File);
      for (TTableId table : kAllTables) {
        // Rank 5 marks every record, so any load or zeroing of a table would show.
        for (TTeam& record : TableRecords(table)) record.Rank = 5;
      }
      bool ok = true;
      if (use.Saves) {
        try {
          use.Call(ok);
          ADD_FAILURE() << "saved";
        } catch (const TError& error) {
          // A save over a non-regular file is refused with the access-denied code and its plain
          // message.
          EXPECT_EQ(error.Code(), kErrAccessDenied);
          EXPECT_EQ(error.Message(), "File access denied");
        }
      } else {
        use.Call(ok);  // raises nothing
      }
      EXPECT_FALSE(ok);
      // The odd file is still in place and of the same type, so it was neither replaced nor
      // removed.
      EXPECT_EQ(fs::status(use.File).type(), kind.Type);
      // No temporary file may remain in the work folder.
      for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
            << "left behind: " << entry.path();
      }
      // Every record still carries the marker rank, so the failed call changed no table.
      for (TTableId table : kAllTables) {
        for (const TTeam& record : TableRecords(table)) ASSERT_EQ(record.Rank, 5);
      }
    }
  }
}

}  // namespace
}  // namespace quintrel
