// The forwarding file layer, shared by tests and tools that watch or break
// single calls of the file layer.
#pragma once

#include <cstddef>
#include <string>

#include "storage/file_api.h"

namespace quintrel {

// Passes every call to the operating system's layer; tests override the calls
// they watch or break.
class ForwardingFileApi : public TFileApi {
 public:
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
};

}  // namespace quintrel
