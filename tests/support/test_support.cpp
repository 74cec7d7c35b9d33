/*
 * Test fixture and file helpers. Each test runs in a fresh temporary folder with every table
 * zeroed, and TearDown returns to the previous folder and deletes the temporary one.
 * FailingFileApi counts the calls of one kind, or of every counted kind, and fails exactly one of
 * them with a chosen error code. The remaining helpers read and write whole files in binary and
 * list the folder.
 */
#include "test_support.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace quintrel::testing {

void TempFolderTest::SetUp() {
  previous_ = std::filesystem::current_path();
  std::string pattern = (std::filesystem::temp_directory_path() / "quintrel-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the buffer in place, which is why pattern holds the real folder
  // name afterwards. If it fails, ASSERT ends SetUp before any change of folder.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  folder_ = pattern;
  std::filesystem::current_path(folder_);
  ZeroAllTables();
}

void TempFolderTest::TearDown() {
  // Removes any file layer a test installed before the folder it used is deleted.
  SetFileApi(nullptr);
  // The process leaves the folder before removing it, so it is not deleting its own current
  // folder.
  std::filesystem::current_path(previous_);
  std::filesystem::remove_all(folder_);
}

bool SameBytes(const TTeam& a, const TTeam& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ZeroAllTables() {
  for (TTableId table : kAllTables) {
    // Clears every record of every table, so no test sees data left by an earlier one.
    for (TTeam& record : TableRecords(table)) std::memset(&record, 0, sizeof record);
  }
  std::memset(&CurrentTeam, 0, sizeof CurrentTeam);
  std::memset(&LineText, 0, sizeof LineText);
}

void WriteFile(const std::string& path, std::string_view bytes) {
  // Binary mode with truncation writes the bytes exactly as given, CR LF pairs included, over any
  // older content.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<std::string> FolderEntries() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  // Sorting makes the listing independent of directory order, so it can be compared with a fixed
  // vector.
  std::sort(names.begin(), names.end());
  return names;
}

int FailingFileApi::BeforeCall(TCall call) {
  Op op = Op::Any;
  switch (call) {
    case TCall::OpenRead:
    case TCall::OpenReadWrite:
    case TCall::OpenWriteExisting: op = Op::Open; break;
    case TCall::CreateNew: op = Op::Create; break;
    case TCall::Read: op = Op::Read; break;
    case TCall::Write: op = Op::Write; break;
    case TCall::Sync: op = Op::Sync; break;
    case TCall::Close: op = Op::Close; break;
    case TCall::Rename: op = Op::Rename; break;
    // These calls return 0 without touching calls_, so they never move the failure point.
    default: return 0;  // never counted
  }
  // With a specific kind chosen, calls of other kinds pass without being counted.
  if (op_ != Op::Any && op_ != op) return 0;
  // Only the call whose count equals fail_at_ gets the error. With Read, 1 and EIO, the first read
  // fails and every later read passes. A fail_at_ of 0 never matches, because the count starts at
  // 1.
  return ++calls_ == fail_at_ ? error_ : 0;
}

}  // namespace quintrel::testing
