// A small file read whole into memory through the file layer, for inputs
// that are parsed at once (a spreadsheet's CSV).
#pragma once

#include <cstddef>
#include <string>

namespace quintrel {

// Reads the regular file at path into bytes. Returns 0, or the
// operating-system error of an open that failed (nothing read; a directory,
// FIFO, socket or device is refused with EACCES without blocking), or EFBIG
// when the file holds more than `limit` bytes (bytes then holds the first
// `limit`). A failed read or close raises the input/output error.
int ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes);

}  // namespace quintrel
