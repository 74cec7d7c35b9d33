#include "storage/file_api.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "data/error.h"

namespace quintrel {

namespace {

int OpenWith(const std::string& path, int flags, int& handle) {
  do {
    handle = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (handle < 0 && errno == EINTR);
  return handle < 0 ? errno : 0;
}

int CloseAfterFailure(int handle, int error) {
  ::close(handle);
  return error;
}

// Opens an existing file only when it is a regular file. Anything else
// (directory, FIFO, socket, device) is refused with EACCES before it is
// opened, so that opening has no effect on it, and again after the open,
// which cannot block (O_NONBLOCK), in case the name changed in between.
int OpenRegular(const std::string& path, int flags, int& handle) {
  struct stat status;
  if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return EACCES;
  int fd = -1;
  if (const int error = OpenWith(path, flags | O_NONBLOCK | O_NOCTTY, fd); error != 0) return error;
  if (::fstat(fd, &status) != 0) return CloseAfterFailure(fd, errno);
  if (!S_ISREG(status.st_mode)) return CloseAfterFailure(fd, EACCES);
  const int file_flags = ::fcntl(fd, F_GETFL);
  if (file_flags < 0 || ::fcntl(fd, F_SETFL, file_flags & ~O_NONBLOCK) < 0) {
    return CloseAfterFailure(fd, errno);
  }
  handle = fd;
  return 0;
}

class TSystemFileApi final : public TFileApi {
 public:
  int OpenRead(const std::string& path, int& handle) override {
    return OpenRegular(path, O_RDONLY, handle);
  }
  int OpenReadWrite(const std::string& path, int& handle) override {
    return OpenRegular(path, O_RDWR, handle);
  }
  int OpenWriteExisting(const std::string& path, int& handle) override {
    return OpenRegular(path, O_WRONLY, handle);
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
  int Truncate(int handle) override {
    int result;
    do {
      result = ::ftruncate(handle, 0);
    } while (result < 0 && errno == EINTR);
    return result < 0 ? errno : 0;
  }
  int Status(const std::string& path, TFileStatus& status) override {
    struct stat st;
    if (::stat(path.c_str(), &st) < 0) return errno;
    status.Regular = S_ISREG(st.st_mode);
    status.Mode = st.st_mode & 07777;
    status.Owner = st.st_uid;
    status.Group = st.st_gid;
    status.Links = st.st_nlink;
    return 0;
  }
  int ReadLink(const std::string& path, std::string& text) override {
    std::string buffer(256, '\0');
    for (;;) {
      const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
      if (n < 0) return errno;
      if (static_cast<std::size_t>(n) < buffer.size()) {
        text.assign(buffer.data(), static_cast<std::size_t>(n));
        return 0;
      }
      buffer.resize(buffer.size() * 2);  // the text may have been cut: try again larger
    }
  }
  int CanCreateIn(const std::string& folder) override {
    const char* name = folder.empty() ? "." : folder.c_str();
    return ::faccessat(AT_FDCWD, name, W_OK | X_OK, AT_EACCESS) < 0 ? errno : 0;
  }
  int CopyAttributes(int handle, const TFileStatus& like) override {
    // Owner and group first: changing them may clear the set-id bits, which
    // the mode then restores. Only a privileged process may give the file
    // away; others may still keep the group when they belong to it.
    if (::fchown(handle, like.Owner, like.Group) < 0) {
      [[maybe_unused]] const int ignored = ::fchown(handle, static_cast<uid_t>(-1), like.Group);
    }
    return ::fchmod(handle, like.Mode) < 0 ? errno : 0;
  }
  int OpenToLock(const std::string& path, int& handle) override {
    const int error = OpenRegular(path, O_RDONLY | O_NOFOLLOW, handle);
    return error == EACCES ? OpenRegular(path, O_WRONLY | O_NOFOLLOW, handle) : error;
  }
  int Lock(int handle, int& lock_handle) override {
    lock_handle = ::fcntl(handle, F_DUPFD_CLOEXEC, 0);
    if (lock_handle < 0) return errno;
    // Polled rather than waited for, so that a holder that hangs (stopped,
    // or on a stalled network folder) ends the wait instead of the program.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto pause = std::chrono::microseconds(100);
    for (;;) {
      if (::flock(lock_handle, LOCK_EX | LOCK_NB) == 0) return 0;
      const int error = errno;
      if (error != EWOULDBLOCK && error != EINTR) {
        ::close(lock_handle);
        lock_handle = -1;
        return error == EINVAL || error == EOPNOTSUPP ? ENOLCK : error;
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        ::close(lock_handle);
        lock_handle = -1;
        return EWOULDBLOCK;
      }
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
  }
  int StillNamed(int handle, const std::string& path) override {
    struct stat open_file, named;
    if (::fstat(handle, &open_file) < 0) return errno;
    if (::lstat(path.c_str(), &named) < 0) return errno;
    return open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino ? 0 : ESTALE;
  }
  int SyncFolder(const std::string& folder) override {
    int handle = -1;
    if (const int error = OpenWith(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY, handle);
        error != 0) {
      return error;
    }
    const int error = ::fsync(handle) < 0 ? errno : 0;
    ::close(handle);
    return error;
  }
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
