// A file layer that keeps its files in memory, so fuzz targets feed their
// input to the readers as a file and read back what the writers save, without
// touching the disk.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "storage/file_api.h"

namespace quintrel::fuzz {

// Every file is a regular file with one name, in a folder where files may be
// created; there are no symbolic links, and no locks (one program saves). A read returns at most
// ReadChunk bytes so that readers meet short reads and blocks that end inside a line.
class TMemoryFileApi : public TFileApi {
 public:
  std::map<std::string, std::string> Files;
  std::size_t ReadChunk = static_cast<std::size_t>(-1);

  // Handles still open: a reader or writer that leaks one is a fault.
  std::size_t OpenHandles() const { return handles_.size(); }

  int OpenRead(const std::string& path, int& handle) override;
  int OpenReadWrite(const std::string& path, int& handle) override;
  int OpenWriteExisting(const std::string& path, int& handle) override;
  int CreateNew(const std::string& path, int& handle) override;
  int Read(int handle, void* buffer, std::size_t size, std::size_t& count) override;
  int Write(int handle, const void* buffer, std::size_t size, std::size_t& count) override;
  int Sync(int handle) override;
  int Close(int handle) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Remove(const std::string& path) override;
  int Truncate(int handle) override;
  int Status(const std::string& path, TFileStatus& status) override;
  int ReadLink(const std::string& path, std::string& text) override;
  int CanCreateIn(const std::string& folder) override;
  int CopyAttributes(int handle, const TFileStatus& like) override;
  int OpenToLock(const std::string& path, int& handle) override;
  int Lock(int handle, int& lock_handle) override;
  int StillNamed(int handle, const std::string& path) override;
  int SyncFolder(const std::string& folder) override;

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
