/*
 * Gives the shared test helpers. Each TempFolderTest moves into a new folder made by mkdtemp and
 * zeroes the global tables. TearDown removes any file layer that was installed, returns to the
 * previous folder and deletes the temporary one. FailingFileApi counts calls of the chosen kind in
 * ShouldFail and, on the fail_at_-th such call, returns error_ without passing the call on.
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
  // mkdtemp writes the new folder's name over the XXXXXX in the buffer, so pattern then holds the
  // created path.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  folder_ = pattern;
  std::filesystem::current_path(folder_);
  // The tables are global, so they are zeroed here to keep one test's records from reaching the
  // next test.
  ZeroAllTables();
}

void TempFolderTest::TearDown() {
  // Any file layer a test installed is removed before the next test, even when the test did not
  // undo it.
  SetFileApi(nullptr);
  std::filesystem::current_path(previous_);
  std::filesystem::remove_all(folder_);
}

void ZeroAllTables() {
  for (TTableId table : kAllTables) {
    for (TTeam& record : TableRecords(table)) std::memset(&record, 0, sizeof record);
  }
  std::memset(&CurrentTeam, 0, sizeof CurrentTeam);
  std::memset(&LineText, 0, sizeof LineText);
}

void WriteFile(const std::string& path, std::string_view bytes) {
  // Truncating keeps the old file's tail from staying after shorter content, and binary mode keeps
  // the bytes unchanged.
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
  std::sort(names.begin(), names.end());
  return names;
}

bool FailingFileApi::ShouldFail(Op op) {
  if (op_ != Op::Any && op_ != op) return false;
  // Only calls of the chosen kind are counted. Once calls_ has gone past fail_at_ the test stays
  // false, so at most one call fails: with fail_at_ 1, only the first matching call.
  return ++calls_ == fail_at_;
}

int FailingFileApi::OpenRead(const std::string& path, int& handle) {
  if (ShouldFail(Op::Open)) return error_;
  return ForwardingFileApi::OpenRead(path, handle);
}
int FailingFileApi::OpenReadWrite(const std::string& path, int& handle) {
  if (ShouldFail(Op::Open)) return error_;
  return ForwardingFileApi::OpenReadWrite(path, handle);
}
int FailingFileApi::OpenWriteExisting(const std::string& path, int& handle) {
  if (ShouldFail(Op::Open)) return error_;
  return ForwardingFileApi::OpenWriteExisting(path, handle);
}
int FailingFileApi::CreateNew(const std::string& path, int& handle) {
  if (ShouldFail(Op::Create)) return error_;
  return ForwardingFileApi::CreateNew(path, handle);
}
int FailingFileApi::Read(int handle, void* buffer, std::size_t size, std::size_t& count) {
  if (ShouldFail(Op::Read)) {
    // A count of zero tells the caller that nothing was moved.
    count = 0;
    return error_;
  }
  return ForwardingFileApi::Read(handle, buffer, size, count);
}
int FailingFileApi::Write(int handle, const void* buffer, std::size_t size, std::size_t& count) {
  if (ShouldFail(Op::Write)) {
    count = 0;
    return error_;
  }
  return ForwardingFileApi::Write(handle, buffer, size, count);
}
int FailingFileApi::Sync(int handle) {
  if (ShouldFail(Op::Sync)) return error_;
  return ForwardingFileApi::Sync(handle);
}
int FailingFileApi::Close(int handle) {
  // The real close runs first, so the handle is released even when the failure is reported.
  const int result = ForwardingFileApi::Close(handle);
  if (ShouldFail(Op::Close)) return error_;
  return result;
}
int FailingFileApi::Rename(const std::string& from, const std::string& to) {
  if (ShouldFail(Op::Rename)) return error_;
  return ForwardingFileApi::Rename(from, to);
}

}  // namespace quintrel::testing
