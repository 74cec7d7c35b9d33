// A file layer that serves one made-up file from a recipe instead of the disk:
// a prefix, a run of one repeated byte (as long as wanted, or endless), then a
// suffix. Lets tests and benchmarks read gigabytes without storing them. Every
// other path goes to the operating system's layer.
#pragma once

#include <cstdint>
#include <string>

#include "storage/file_api.h"

namespace quintrel::bench {

class TGeneratedFileApi final : public TFileApi {
 public:
  static constexpr std::uint64_t kEndless = UINT64_MAX;

  // The file at `path` reads as prefix, `count` copies of `filler` (kEndless:
  // never ending), then suffix.
  TGeneratedFileApi(std::string path, std::string prefix, char filler, std::uint64_t count,
                    std::string suffix);

  // Reads fail with EIO once `bytes` bytes have been delivered.
  void FailAfter(std::uint64_t bytes) { fail_after_ = bytes; }
  // Bytes of the made-up file handed out so far.
  std::uint64_t Delivered() const { return offset_; }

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
  int OpenToLock(const std::string& path, int& handle) override;
  int Lock(int handle, int& lock_handle) override;
  int StillNamed(int handle, const std::string& path) override;
  int SyncFolder(const std::string& folder) override;

 private:
  static constexpr int kHandle = -1000;  // never an operating-system handle

  std::string path_;
  std::string prefix_;
  char filler_;
  std::uint64_t count_;
  std::string suffix_;
  std::uint64_t offset_ = 0;
  std::uint64_t fail_after_ = UINT64_MAX;
};

}  // namespace quintrel::bench
