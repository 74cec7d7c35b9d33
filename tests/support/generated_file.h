// A file layer that serves one made-up file from a recipe instead of the disk:
// a prefix, a run of one repeated byte (as long as wanted, or endless), then a
// suffix. Lets tests and benchmarks read gigabytes without storing them. Every
// other path and handle goes to the operating system's layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "storage/forwarding_file_api.h"

namespace quintrel::bench {

class TGeneratedFileApi final : public ForwardingFileApi {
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

  // The made-up file's own calls; every other call goes to the target.
  int OpenRead(const std::string& path, int& handle) override;
  int Read(int handle, void* buffer, std::size_t size, std::size_t& count) override;
  int Close(int handle) override;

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
