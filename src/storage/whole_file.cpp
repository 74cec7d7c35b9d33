/*
 * Reads a whole file into a string through the file layer, 16 KiB at a time, keeping at most limit
 * bytes.
 */
#include "storage/whole_file.h"

#include <cerrno>

#include "data/error.h"
#include "storage/file_api.h"

namespace quintrel {

int ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes) {
  TFileApi& api = FileApi();
  bytes.clear();
  int handle = -1;
  if (const int error = api.OpenRead(path, handle); error != 0) return error;
  char buffer[1 << 14];
  int result = 0;
  for (;;) {
    std::size_t count = 0;
    if (const int error = api.Read(handle, buffer, sizeof buffer, count); error != 0) {
      api.Close(handle);  // the read's failure is the one reported
      RaiseFileError(error);
    }
    if (count == 0) break;
    // With limit 100 and 90 bytes held, a 20-byte chunk appends only 10 and returns EFBIG. A file
    // of exactly 100 bytes ends on the zero-count read instead and returns 0.
    if (bytes.size() + count > limit) {
      bytes.append(buffer, limit - bytes.size());
      result = EFBIG;
      break;
    }
    bytes.append(buffer, count);
  }
  if (const int error = api.Close(handle); error != 0) RaiseFileError(error);
  return result;
}

}  // namespace quintrel
