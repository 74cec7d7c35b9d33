// Standard output as a stream that remembers why a write failed, so that lost
// output is reported with its reason instead of being dropped quietly.
#pragma once

#include <array>
#include <streambuf>

namespace quintrel::sim_tool {

// A buffered stream buffer over a file descriptor. A failed write (a full
// disk, a closed pipe when SIGPIPE is ignored) makes every later write and
// sync fail; Error() then tells the operating system's error code.
class TFdOutput final : public std::streambuf {
 public:
  explicit TFdOutput(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
  ~TFdOutput() override { sync(); }
  TFdOutput(const TFdOutput&) = delete;
  TFdOutput& operator=(const TFdOutput&) = delete;

  // The errno of the first failed write; 0 while none failed.
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // Writes the buffered bytes; false once a write failed.
  bool Drain();

  int fd_;
  int error_ = 0;
  std::array<char, 1 << 16> buffer_;
};

}  // namespace quintrel::sim_tool
