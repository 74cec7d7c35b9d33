#include "storage/safe_save.h"

#include <unistd.h>

#include <cerrno>

#include "data/error.h"
#include "storage/file_api.h"

namespace quintrel {

namespace {

// Refuses to replace a file that exists but may not be written, as creating
// over it would.
void CheckReplaceable(TFileApi& api, const std::string& path) {
  int handle = -1;
  const int error = api.OpenWriteExisting(path, handle);
  if (error == ENOENT) return;
  if (error != 0) RaiseFileError(error);
  if (const int close_error = api.Close(handle); close_error != 0) RaiseFileError(close_error);
}

int CreateTemporary(TFileApi& api, const std::string& path, std::string& temp_path, int& handle) {
  static unsigned counter = 0;
  int error = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    error = api.CreateNew(temp_path, handle);
    if (error != EEXIST) return error;
  }
  return error;
}

int WriteAll(TFileApi& api, int handle, std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t written = 0;
    if (const int error = api.Write(handle, bytes.data(), bytes.size(), written); error != 0) {
      return error;
    }
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(written);
  }
  return 0;
}

}  // namespace

void ReplaceFileContents(const std::string& path, std::string_view bytes) {
  TFileApi& api = FileApi();
  CheckReplaceable(api, path);

  std::string temp_path;
  int handle = -1;
  if (const int error = CreateTemporary(api, path, temp_path, handle); error != 0) {
    RaiseFileError(error);
  }
  int error = WriteAll(api, handle, bytes);
  if (error == 0) error = api.Sync(handle);
  const int close_error = api.Close(handle);
  if (error == 0) error = close_error;
  if (error == 0) error = api.Rename(temp_path, path);
  if (error != 0) {
    api.Remove(temp_path);  // the save already failed; the first error is the one reported
    RaiseFileError(error);
  }
}

}  // namespace quintrel
