// Helpers shared by the core tests: a fresh working folder per test, a file
// layer that fails on demand, and small file utilities.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables.h"
#include "storage/file_api.h"
#include "storage/forwarding_file_api.h"

namespace quintrel::testing {

// Runs each test in a new empty current folder, with zeroed tables.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path folder_;

 private:
  std::filesystem::path previous_;
};

void ZeroAllTables();
// Byte equality of two records, all 32 bytes.
bool SameBytes(const TTeam& a, const TTeam& b);
void WriteFile(const std::string& path, std::string_view bytes);
std::string ReadFile(const std::string& path);
std::vector<std::string> FolderEntries();  // sorted names in the current folder

// Passes every call to the system, except the n-th call (from 1) of the chosen
// kind, which fails with the given error code without touching the disk; a
// failed close still releases the handle. Any counts the opens, creates,
// reads, writes, syncs, closes and renames; the other calls are never failed.
class FailingFileApi : public ForwardingFileApi {
 public:
  enum class Op { Any, Open, Read, Write, Close, Sync, Rename, Create };

  FailingFileApi(Op op, int fail_at, int error) : op_(op), fail_at_(fail_at), error_(error) {}
  int calls() const { return calls_; }

 protected:
  int BeforeCall(TCall call) override;

 private:
  Op op_;
  int fail_at_;
  int error_;
  int calls_ = 0;
};

}  // namespace quintrel::testing
