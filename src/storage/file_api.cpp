#include "storage/file_api.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "data/error.h"

namespace quintrel {

namespace {

int OpenWith(const std::string& path, int flags, int& handle) {
  do {
    handle = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (handle < 0 && errno == EINTR);
  return handle < 0 ? errno : 0;
}

class TSystemFileApi final : public TFileApi {
 public:
  int OpenRead(const std::string& path, int& handle) override {
    return OpenWith(path, O_RDONLY, handle);
  }
  int OpenReadWrite(const std::string& path, int& handle) override {
    return OpenWith(path, O_RDWR, handle);
  }
  int OpenWriteExisting(const std::string& path, int& handle) override {
    return OpenWith(path, O_WRONLY, handle);
  }
  int CreateNew(const std::string& path, int& handle) override {
    return OpenWith(path, O_WRONLY | O_CREAT | O_EXCL, handle);
  }
  int Read(int handle, void* buffer, std::size_t size, std::size_t& count) override {
    ssize_t n;
    do {
      n = ::read(handle, buffer, size);
    } while (n < 0 && errno == EINTR);
    count = n < 0 ? 0 : static_cast<std::size_t>(n);
    return n < 0 ? errno : 0;
  }
  int Write(int handle, const void* buffer, std::size_t size, std::size_t& count) override {
    ssize_t n;
    do {
      n = ::write(handle, buffer, size);
    } while (n < 0 && errno == EINTR);
    count = n < 0 ? 0 : static_cast<std::size_t>(n);
    return n < 0 ? errno : 0;
  }
  int Sync(int handle) override { return ::fsync(handle) < 0 ? errno : 0; }
  int Close(int handle) override { return ::close(handle) < 0 ? errno : 0; }
  int Rename(const std::string& from, const std::string& to) override {
    return std::rename(from.c_str(), to.c_str()) < 0 ? errno : 0;
  }
  int Remove(const std::string& path) override { return ::unlink(path.c_str()) < 0 ? errno : 0; }
};

TFileApi* installed_api = nullptr;

constexpr int kOsCodeShift = 1000;

}  // namespace

TFileApi& SystemFileApi() {
  static TSystemFileApi api;
  return api;
}

TFileApi& FileApi() { return installed_api ? *installed_api : SystemFileApi(); }

TFileApi* SetFileApi(TFileApi* api) {
  TFileApi* const previous = installed_api;
  installed_api = api;
  return previous;
}

int FileErrorCode(int os_error) {
  switch (os_error) {
    case ENOENT: return kErrFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP: return kErrInvalidFilename;
    case EMFILE:
    case ENFILE: return kErrTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return kErrAccessDenied;
    case ENOSPC:
    case EDQUOT: return kErrDiskFull;
    default:
      // An operating-system code that coincides with one of the runtime's own
      // (EIO is 5, like "File access denied") is moved out of their way.
      switch (os_error) {
        case kErrFileNotFound:
        case kErrInvalidFilename:
        case kErrTooManyOpenFiles:
        case kErrAccessDenied:
        case kErrReadBeyondEnd:
        case kErrDiskFull:
        case kErrInvalidNumericInput: return kOsCodeShift + os_error;
        default: return os_error;
      }
  }
}

void RaiseFileError(int os_error) { throw TError::InputOutput(FileErrorCode(os_error)); }

}  // namespace quintrel
