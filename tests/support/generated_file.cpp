/*
 * Serves the one made-up file from its recipe and passes every other path and handle on to
 * ForwardingFileApi. OpenRead claims the recipe's path, resets offset_ to 0 and hands out kHandle.
 * Read then fills each buffer by walking offset_ through the prefix, the filler run and the suffix
 * in turn, stopping early at fail_after_. Close simply accepts kHandle.
 */
#include "generated_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quintrel::bench {

TGeneratedFileApi::TGeneratedFileApi(std::string path, std::string prefix, char filler,
                                     std::uint64_t count, std::string suffix)
    : path_(std::move(path)),
      prefix_(std::move(prefix)),
      filler_(filler),
      count_(count),
      suffix_(std::move(suffix)) {}

int TGeneratedFileApi::OpenRead(const std::string& path, int& handle) {
  if (path != path_) return ForwardingFileApi::OpenRead(path, handle);
  offset_ = 0;
  handle = kHandle;
  return 0;
}

int TGeneratedFileApi::Read(int handle, void* buffer, std::size_t size, std::size_t& count) {
  if (handle != kHandle) return ForwardingFileApi::Read(handle, buffer, size, count);
  count = 0;
  // Once the limit is reached, a read returns EIO with count 0; the line below shortens earlier
  // reads so they stop exactly at the limit. For example, with a limit of 10 and offset 8, a
  // request for 100 bytes returns 2, and the next read fails.
  if (offset_ >= fail_after_) return EIO;
  auto* out = static_cast<char*>(buffer);
  size = static_cast<std::size_t>(std::min<std::uint64_t>(size, fail_after_ - offset_));
  // Copies from the part of the recipe that offset_ lies in, part by part.
  while (count < size) {
    const std::uint64_t at = offset_;
    std::size_t n = 0;
    if (at < prefix_.size()) {
      n = std::min<std::size_t>(size - count, prefix_.size() - at);
      std::memcpy(out + count, prefix_.data() + at, n);
    } else if (count_ == kEndless || at - prefix_.size() < count_) {
      // For an endless run, left is UINT64_MAX, so only the size of the request limits n.
      const std::uint64_t left = count_ == kEndless ? UINT64_MAX : count_ - (at - prefix_.size());
      n = static_cast<std::size_t>(std::min<std::uint64_t>(size - count, left));
      std::memset(out + count, filler_, n);
    } else {
      const std::uint64_t in_suffix = at - prefix_.size() - count_;
      // Past the end of the suffix the loop stops with count short of size; a read that starts
      // there returns 0 with count 0, which marks the end of the file.
      if (in_suffix >= suffix_.size()) break;
      n = static_cast<std::size_t>(
          std::min<std::uint64_t>(size - count, suffix_.size() - in_suffix));
      std::memcpy(out + count, suffix_.data() + in_suffix, n);
    }
    count += n;
    offset_ += n;
  }
  return 0;
}

int TGeneratedFileApi::Close(int handle) {
  if (handle == kHandle) return 0;
  return ForwardingFileApi::Close(handle);
}

}  // namespace quintrel::bench
