// A file layer that keeps its files in memory, so fuzz targets feed their
// input to the readers as a file and read back what the writers save, without
// touching the disk.
#pragma once

#include <cerrno>
#include <cstddef>
#include <map>
#include <string>

#include "storage/file_api.h"

namespace quintrel::fuzz {

// Every file is a regular file with one name, in a folder where files may be
// created; there are no symbolic links, and no locks (one program saves). A
// read returns at most ReadChunk bytes so that readers meet short reads and
// blocks that end inside a line.
class TMemoryFileApi : public TFileApi {
 public:
  std::map<std::string, std::string> Files;
  std::size_t ReadChunk = static_cast<std::size_t>(-1);

  // Handles still open: a reader or writer that leaks one is a fault.
  std::size_t OpenHandles() const { return handles_.size(); }

  // A whole layer of its own, not a forwarding one: no call may reach the
  // disk. Each call as the memory keeps it:
  // The three opens open an existing file at its start (ENOENT otherwise);
  // CreateNew makes an empty one (EEXIST when it is there).
  int OpenRead(const std::string& path, int& handle) override { return Open(path, handle); }
  int OpenReadWrite(const std::string& path, int& handle) override { return Open(path, handle); }
  int OpenWriteExisting(const std::string& path, int& handle) override {
    return Open(path, handle);
  }
  int CreateNew(const std::string& path, int& handle) override;
  // Reads at most ReadChunk bytes; writes everything, growing the file.
  int Read(int handle, void* buffer, std::size_t size, std::size_t& count) override;
  int Write(int handle, const void* buffer, std::size_t size, std::size_t& count) override;
  // EBADF for a handle that is not open; otherwise nothing to do.
  int Sync(int handle) override { return Find(handle) == nullptr ? EBADF : 0; }
  int CopyAttributes(int handle, const TFileStatus&) override {
    return Find(handle) == nullptr ? EBADF : 0;
  }
  int Close(int handle) override { return handles_.erase(handle) == 1 ? 0 : EBADF; }
  int Truncate(int handle) override;
  // Names: a rename moves the bytes, a removal drops them.
  int Rename(const std::string& from, const std::string& to) override;
  int Remove(const std::string& path) override;
  // A regular file, mode 0644, one link; never a link (EINVAL); any folder
  // takes new files.
  int Status(const std::string& path, TFileStatus& status) override;
  int ReadLink(const std::string& path, std::string& text) override;
  int CanCreateIn(const std::string&) override { return 0; }
  // No locks (one program saves): Lock gives ENOLCK; OpenToLock opens as
  // the opens do, StillNamed compares names, SyncFolder has nothing to do.
  int OpenToLock(const std::string& path, int& handle) override { return Open(path, handle); }
  int Lock(int handle, int& lock_handle) override;
  int StillNamed(int handle, const std::string& path) override;
  int SyncFolder(const std::string&) override { return 0; }

 private:
  struct TOpenFile {
    std::string Path;
    std::size_t Position = 0;
  };
  int Open(const std::string& path, int& handle);
  TOpenFile* Find(int handle);

  std::map<int, TOpenFile> handles_;
  int next_handle_ = 3;
};

}  // namespace quintrel::fuzz
