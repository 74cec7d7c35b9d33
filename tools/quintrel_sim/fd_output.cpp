/*
 * Sends buffered output to a file descriptor: overflow and sync both call Drain, which writes the
 * pending bytes and records the first errno.
 */
#include "fd_output.h"

#include <unistd.h>

#include <cerrno>

namespace quintrel::sim_tool {

bool TFdOutput::Drain() {
  // Once an error is recorded, nothing is written again, and every later flush reports failure.
  if (error_ != 0) return false;
  const char* next = pbase();
  while (next < pptr()) {
    const ssize_t written = ::write(fd_, next, static_cast<std::size_t>(pptr() - next));
    if (written < 0) {
      // An interrupted write is retried, and a partial write advances next and loops until the
      // buffer is empty.
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    next += written;
  }
  // Resets the put area so the whole buffer is free again.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return true;
}

TFdOutput::int_type TFdOutput::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int TFdOutput::sync() { return Drain() ? 0 : -1; }

}  // namespace quintrel::sim_tool
