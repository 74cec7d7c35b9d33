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
void WriteFile(const std::string& path, std::string_view bytes);
std::string ReadFile(const std::string& path);
std::vector<std::string> FolderEntries();  // sorted names in the current folder

// Passes every call to the operating system's layer; tests override the calls
// they watch or break.
class ForwardingFileApi : public TFileApi {
 public:
  int OpenRead(const std::string& path, int& handle) override;
  int OpenReadWrite(const std::string& path, int& handle) override;
  int OpenWriteExisting(const std::string& path, int& handle) override;
  int CreateNew(const std::string& path, int& handle) override;
  int Read(int handle, void* buffer, std::size_t size, std::size_t& count) override;
  int Write(int handle, const void* buffer, std::size_t size, std::size_t& count) override;
  int Sync(int handle) override;
  int Close(int handle) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Remove(const std::string& path) override;
  int Truncate(int handle) override;
  int Status(const std::string& path, TFileStatus& status) override;
  int ReadLink(const std::string& path, std::string& text) override;
  int CanCreateIn(const std::string& folder) override;
  int CopyAttributes(int handle, const TFileStatus& like) override;
};

// Passes every call to the system, except the n-th call (from 1) of the chosen
// kind (Any counts every call but Remove), which fails with the given error
// code without touching the disk; a failed close still releases the handle.
class FailingFileApi : public ForwardingFileApi {
 public:
  enum class Op { Any, Open, Read, Write, Close, Sync, Rename, Create };

  FailingFileApi(Op op, int fail_at, int error) : op_(op), fail_at_(fail_at), error_(error) {}
  int calls() const { return calls_; }

  int OpenRead(const std::string& path, int& handle) override;
  int OpenReadWrite(const std::string& path, int& handle) override;
  int OpenWriteExisting(const std::string& path, int& handle) override;
  int CreateNew(const std::string& path, int& handle) override;
  int Read(int handle, void* buffer, std::size_t size, std::size_t& count) override;
  int Write(int handle, const void* buffer, std::size_t size, std::size_t& count) override;
  int Sync(int handle) override;
  int Close(int handle) override;
  int Rename(const std::string& from, const std::string& to) override;

 private:
  bool ShouldFail(Op op);

  Op op_;
  int fail_at_;
  int error_;
  int calls_ = 0;
};

// Installs a file layer for the lifetime of the guard.
class ScopedFileApi {
 public:
  explicit ScopedFileApi(TFileApi& api) { SetFileApi(&api); }
  ~ScopedFileApi() { SetFileApi(nullptr); }
};

}  // namespace quintrel::testing
