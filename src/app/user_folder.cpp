/*
 * Finds and fills the folder that holds a user's bracket file. UserFolderPath picks the folder
 * from the XDG_DATA_HOME and HOME values. SampleFieldPath places the shipped sample relative to
 * the executable. PrepareUserFolder makes the folder and copies the sample in only when no entry
 * named brackets.txt is there. Reads and writes go through the FileApi layer, and each failure
 * becomes an input/output TError naming the path and the mapped OS error.
 */
#include "app/user_folder.h"

#include <cerrno>
#include <string>
#include <system_error>

#include "data/error.h"
#include "storage/file_api.h"

namespace quintrel {

namespace {

namespace fs = std::filesystem;

constexpr char kAppFolderName[] = "quintrel";
constexpr char kBracketFileName[] = "brackets.txt";

// The OS error number is mapped by FileErrorCode, and its message is appended after `what`.
[[noreturn]] void Raise(int os_error, const std::string& what) {
  const int code = FileErrorCode(os_error);
  throw TError::InputOutputWithMessage(code, what + ": " + InputOutputMessage(code));
}

// Null, empty (first byte '\0') and relative values all count as not absolute.
bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// The whole sample, read through the file layer; nothing when it is missing.
bool ReadSample(const fs::path& sample, std::string& bytes) {
  TFileApi& files = FileApi();
  int handle = -1;
  const int opened = files.OpenRead(sample.string(), handle);
  // ENOENT means there is no sample, which is not an error; any other failure to open raises.
  if (opened == ENOENT) return false;
  if (opened != 0) Raise(opened, "Cannot read the sample field " + sample.string());
  char buffer[4096];
  for (;;) {
    std::size_t count = 0;
    const int error = files.Read(handle, buffer, sizeof buffer, count);
    if (error != 0) {
      files.Close(handle);
      Raise(error, "Cannot read the sample field " + sample.string());
    }
    // A read of zero bytes marks the end of the file.
    if (count == 0) break;
    bytes.append(buffer, count);
  }
  files.Close(handle);  // read-only: nothing is lost if closing fails
  return true;
}

// Writes `bytes` as the new file `target`; false when `target` exists. On
// failure the partly written file is removed before raising.
bool WriteNewFile(const fs::path& target, const std::string& bytes) {
  TFileApi& files = FileApi();
  int handle = -1;
  const int created = files.CreateNew(target.string(), handle);
  // An entry already present is left alone; the false result makes PrepareUserFolder report
  // KeptExisting.
  if (created == EEXIST) return false;
  const std::string what = "Cannot copy the sample field to " + target.string();
  if (created != 0) Raise(created, what);
  int error = 0;
  for (std::size_t written = 0; error == 0 && written < bytes.size();) {
    std::size_t count = 0;
    error = files.Write(handle, bytes.data() + written, bytes.size() - written, count);
    // Without this, a write that stores nothing but reports no error would loop for ever.
    if (error == 0 && count == 0) error = ENOSPC;  // a write that stores nothing
    written += count;
  }
  // Sync and Close can still fail after every byte is handed over. Their errors are kept only when
  // nothing earlier failed, so the first error is the one raised.
  if (error == 0) error = files.Sync(handle);
  const int closed = files.Close(handle);
  if (error == 0) error = closed;
  if (error != 0) {
    files.Remove(target.string());
    Raise(error, what);
  }
  return true;
}

}  // namespace

fs::path UserFolderPath(const char* xdg_data_home, const char* home) {
  if (IsAbsolute(xdg_data_home)) return fs::path(xdg_data_home) / kAppFolderName;
  if (!IsAbsolute(home)) {
    throw TError::InputOutputWithMessage(
        kErrFileNotFound, "Cannot find the home folder: HOME is not set to a folder");
  }
  return fs::path(home) / ".local" / "share" / kAppFolderName;
}

fs::path SampleFieldPath(const fs::path& executable) {
  return executable.parent_path().parent_path() / "share" / kAppFolderName / kBracketFileName;
}

TSampleCopy PrepareUserFolder(const fs::path& folder, const fs::path& sample) {
  std::error_code error;
  fs::create_directories(folder, error);
  // An existing path that is not a folder gives no error from create_directories, so it is turned
  // into not_a_directory here.
  if (!error && !fs::is_directory(folder, error) && !error) {
    error = std::make_error_code(std::errc::not_a_directory);
  }
  if (error) Raise(error.value(), "Cannot create the folder " + folder.string());

  const fs::path target = folder / kBracketFileName;
  // symlink_status looks at the link itself, so a dangling link counts as existing and is never
  // written through. A failed look yields a type other than not_found and raises here.
  const fs::file_type type = fs::symlink_status(target, error).type();
  if (type != fs::file_type::not_found) {
    if (error) Raise(error.value(), "Cannot look at " + target.string());
    return TSampleCopy::KeptExisting;
  }
  std::string bytes;
  if (!ReadSample(sample, bytes)) return TSampleCopy::NoSample;
  return WriteNewFile(target, bytes) ? TSampleCopy::Copied : TSampleCopy::KeptExisting;
}

}  // namespace quintrel
