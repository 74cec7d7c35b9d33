// The forwarding file layer, shared by tests and tools that watch or break
// single calls of the file layer: it passes every call to a target layer, so
// that a layer deriving from it overrides only the calls it changes.
#pragma once

#include <cstddef>
#include <string>

#include "storage/file_api.h"

namespace quintrel {

class ForwardingFileApi : public TFileApi {
 public:
  // Passes every call to target (by default the operating system's layer),
  // which must outlive this layer.
  explicit ForwardingFileApi(TFileApi& target = SystemFileApi()) : target_(target) {}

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

 protected:
  // Every call of the layer by kind, one per method.
  enum class TCall {
    OpenRead,
    OpenReadWrite,
    OpenWriteExisting,
    CreateNew,
    Read,
    Write,
    Sync,
    Close,
    Rename,
    Remove,
    Truncate,
    Status,
    ReadLink,
    CanCreateIn,
    CopyAttributes,
    OpenToLock,
    Lock,
    StillNamed,
    SyncFolder,
  };

  // Asked before each call is passed on, so that a layer watching or breaking
  // calls by kind needs one override instead of one per call. A code other
  // than 0 fails the call with that code instead of passing it on (a failed
  // Read or Write reports count 0), except that a Close is passed on all the
  // same, so that the handle is released.
  virtual int BeforeCall(TCall) { return 0; }

  TFileApi& Target() const { return target_; }

 private:
  TFileApi& target_;
};

}  // namespace quintrel
