// The thin layer between the file formats and the operating system. Every call
// returns 0 on success or an operating-system error code (errno). Tests install
// their own layer to make a chosen call fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quintrel {

// What saving needs to know of an existing file.
struct TFileStatus {
  bool Regular = false;     // a regular file (not a directory, FIFO, socket or device)
  unsigned Mode = 0;        // the permission bits, set-id and sticky bits included
  unsigned Owner = 0;       // user id
  unsigned Group = 0;       // group id
  std::uint64_t Links = 0;  // the number of hard links (names) of the file
};

class TFileApi {
 public:
  virtual ~TFileApi() = default;

  // The three Open calls open only an existing regular file (following
  // symbolic links); anything else, a directory, FIFO, socket or device, is
  // refused with EACCES without blocking and without being opened.
  // Opens an existing file for reading (or for reading and writing).
  virtual int OpenRead(const std::string& path, int& handle) = 0;
  virtual int OpenReadWrite(const std::string& path, int& handle) = 0;
  // Opens an existing file for writing without changing it: tells whether it may
  // be replaced.
  virtual int OpenWriteExisting(const std::string& path, int& handle) = 0;
  // Creates a new file that must not exist yet.
  virtual int CreateNew(const std::string& path, int& handle) = 0;
  // Reads up to size bytes; count 0 means the end of the file.
  virtual int Read(int handle, void* buffer, std::size_t size, std::size_t& count) = 0;
  // Writes up to size bytes; count may come back short.
  virtual int Write(int handle, const void* buffer, std::size_t size, std::size_t& count) = 0;
  virtual int Sync(int handle) = 0;
  virtual int Close(int handle) = 0;
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int Remove(const std::string& path) = 0;
  // Cuts the open file to nothing.
  virtual int Truncate(int handle) = 0;
  // Describes the file path names, following symbolic links.
  virtual int Status(const std::string& path, TFileStatus& status) = 0;
  // The text of the symbolic link path; EINVAL when path is not a link.
  virtual int ReadLink(const std::string& path, std::string& text) = 0;
  // 0 when this process may create files in folder ("" is the current folder).
  virtual int CanCreateIn(const std::string& folder) = 0;
  // Gives the open file the permission bits of `like`, and its owner and group
  // as far as this process may set them; only a failure to set the permission
  // bits is returned.
  virtual int CopyAttributes(int handle, const TFileStatus& like) = 0;

  // Locks that let several programs save the same file (storage/safe_save.h).
  // Opens an existing regular file only to lock it: for reading, or for
  // writing when it may not be read. A symbolic link is not followed (ELOOP).
  virtual int OpenToLock(const std::string& path, int& handle) = 0;
  // Takes the exclusive lock of the open file through lock_handle, a second
  // handle of it, which holds the lock until it is closed or the process ends:
  // closing `handle` leaves the lock in place. Waits while another process
  // holds the lock, up to about ten seconds (then EWOULDBLOCK). ENOLCK when
  // the file system keeps no locks; lock_handle is then -1.
  virtual int Lock(int handle, int& lock_handle) = 0;
  // 0 when path names the open file itself (not a link to it), ENOENT when
  // it names nothing, ESTALE when it names another file.
  virtual int StillNamed(int handle, const std::string& path) = 0;
  // Writes the folder's list of names (after a rename into it) to disk, as
  // Sync does for a file's content ("" is the current folder).
  virtual int SyncFolder(const std::string& folder) = 0;
};

// The layer the file formats use: the installed one, or the operating system's.
TFileApi& FileApi();

// Installs a layer (tests); nullptr restores the operating system's. Returns
// the layer it replaced (nullptr for the operating system's). Hooks follow the
// style of SetClockSource (data/random.h).
TFileApi* SetFileApi(TFileApi* api);

// Installs a layer for the guard's lifetime, then puts back the one before.
class TScopedFileApi {
 public:
  explicit TScopedFileApi(TFileApi& api) : previous_(SetFileApi(&api)) {}
  ~TScopedFileApi() { SetFileApi(previous_); }
  TScopedFileApi(const TScopedFileApi&) = delete;
  TScopedFileApi& operator=(const TScopedFileApi&) = delete;

 private:
  TFileApi* previous_;
};

// The operating system's layer.
TFileApi& SystemFileApi();

// Turns an operating-system error code into the runtime's file error code:
// 2 file not found, 3 invalid filename, 4 too many open files, 5 access
// denied, 101 disk full; any other code is kept as it is, except one that
// coincides with a runtime code (EIO is 5), which becomes 1000 + the code.
int FileErrorCode(int os_error);

// Throws the input/output error for an operating-system error code.
[[noreturn]] void RaiseFileError(int os_error);

}  // namespace quintrel
