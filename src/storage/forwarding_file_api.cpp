/*
 * Passes each call of the file layer to the target layer, but first asks BeforeCall with the
 * call's kind. A nonzero answer fails the call with that code, and the target is not reached.
 * Close is the one exception: it reaches the target either way, so the handle is released.
 * Out-parameters a caller may read after a failure are set on the injected path: count becomes 0
 * for Read and Write, and lock_handle becomes -1 for Lock. An Open call that fails this way leaves
 * handle as the caller set it.
 */
#include "storage/forwarding_file_api.h"

namespace quintrel {

// On an injected failure, handle is not written and keeps whatever the caller put there, for
// example -1.
int ForwardingFileApi::OpenRead(const std::string& path, int& handle) {
  if (const int code = BeforeCall(TCall::OpenRead)) return code;
  return target_.OpenRead(path, handle);
}
int ForwardingFileApi::OpenReadWrite(const std::string& path, int& handle) {
  if (const int code = BeforeCall(TCall::OpenReadWrite)) return code;
  return target_.OpenReadWrite(path, handle);
}
int ForwardingFileApi::OpenWriteExisting(const std::string& path, int& handle) {
  if (const int code = BeforeCall(TCall::OpenWriteExisting)) return code;
  return target_.OpenWriteExisting(path, handle);
}
int ForwardingFileApi::CreateNew(const std::string& path, int& handle) {
  if (const int code = BeforeCall(TCall::CreateNew)) return code;
  return target_.CreateNew(path, handle);
}
int ForwardingFileApi::Read(int handle, void* buffer, std::size_t size, std::size_t& count) {
  // count is cleared before the injected code is returned, so a caller looping on count sees no
  // bytes rather than a stale value.
  if (const int code = BeforeCall(TCall::Read)) {
    count = 0;
    return code;
  }
  return target_.Read(handle, buffer, size, count);
}
int ForwardingFileApi::Write(int handle, const void* buffer, std::size_t size, std::size_t& count) {
  if (const int code = BeforeCall(TCall::Write)) {
    count = 0;
    return code;
  }
  return target_.Write(handle, buffer, size, count);
}
int ForwardingFileApi::Sync(int handle) {
  if (const int code = BeforeCall(TCall::Sync)) return code;
  return target_.Sync(handle);
}
int ForwardingFileApi::Close(int handle) {
  // BeforeCall's answer does not stop the close. With an injected EIO, the target still closes the
  // handle and EIO is returned; with 0, the target's own result is returned.
  const int code = BeforeCall(TCall::Close);
  const int closed = target_.Close(handle);
  return code != 0 ? code : closed;
}
int ForwardingFileApi::Rename(const std::string& from, const std::string& to) {
  if (const int code = BeforeCall(TCall::Rename)) return code;
  return target_.Rename(from, to);
}
int ForwardingFileApi::Remove(const std::string& path) {
  if (const int code = BeforeCall(TCall::Remove)) return code;
  return target_.Remove(path);
}
int ForwardingFileApi::Truncate(int handle) {
  if (const int code = BeforeCall(TCall::Truncate)) return code;
  return target_.Truncate(handle);
}
int ForwardingFileApi::Status(const std::string& path, TFileStatus& status) {
  if (const int code = BeforeCall(TCall::Status)) return code;
  return target_.Status(path, status);
}
int ForwardingFileApi::ReadLink(const std::string& path, std::string& text) {
  if (const int code = BeforeCall(TCall::ReadLink)) return code;
  return target_.ReadLink(path, text);
}
int ForwardingFileApi::CanCreateIn(const std::string& folder) {
  if (const int code = BeforeCall(TCall::CanCreateIn)) return code;
  return target_.CanCreateIn(folder);
}
int ForwardingFileApi::CopyAttributes(int handle, const TFileStatus& like) {
  if (const int code = BeforeCall(TCall::CopyAttributes)) return code;
  return target_.CopyAttributes(handle, like);
}
int ForwardingFileApi::OpenToLock(const std::string& path, int& handle) {
  if (const int code = BeforeCall(TCall::OpenToLock)) return code;
  return target_.OpenToLock(path, handle);
}
int ForwardingFileApi::Lock(int handle, int& lock_handle) {
  // -1 is also what the system layer leaves when it holds no lock, so a caller that closes
  // lock_handle only when it is at least 0 closes nothing here.
  if (const int code = BeforeCall(TCall::Lock)) {
    lock_handle = -1;
    return code;
  }
  return target_.Lock(handle, lock_handle);
}
int ForwardingFileApi::StillNamed(int handle, const std::string& path) {
  if (const int code = BeforeCall(TCall::StillNamed)) return code;
  return target_.StillNamed(handle, path);
}
int ForwardingFileApi::SyncFolder(const std::string& folder) {
  if (const int code = BeforeCall(TCall::SyncFolder)) return code;
  return target_.SyncFolder(folder);
}

}  // namespace quintrel
