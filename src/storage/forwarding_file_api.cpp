#include "storage/forwarding_file_api.h"

namespace quintrel {

int ForwardingFileApi::OpenRead(const std::string& path, int& handle) {
  return SystemFileApi().OpenRead(path, handle);
}
int ForwardingFileApi::OpenReadWrite(const std::string& path, int& handle) {
  return SystemFileApi().OpenReadWrite(path, handle);
}
int ForwardingFileApi::OpenWriteExisting(const std::string& path, int& handle) {
  return SystemFileApi().OpenWriteExisting(path, handle);
}
int ForwardingFileApi::CreateNew(const std::string& path, int& handle) {
  return SystemFileApi().CreateNew(path, handle);
}
int ForwardingFileApi::Read(int handle, void* buffer, std::size_t size, std::size_t& count) {
  return SystemFileApi().Read(handle, buffer, size, count);
}
int ForwardingFileApi::Write(int handle, const void* buffer, std::size_t size, std::size_t& count) {
  return SystemFileApi().Write(handle, buffer, size, count);
}
int ForwardingFileApi::Sync(int handle) { return SystemFileApi().Sync(handle); }
int ForwardingFileApi::Close(int handle) { return SystemFileApi().Close(handle); }
int ForwardingFileApi::Rename(const std::string& from, const std::string& to) {
  return SystemFileApi().Rename(from, to);
}
int ForwardingFileApi::Remove(const std::string& path) { return SystemFileApi().Remove(path); }

int ForwardingFileApi::Truncate(int handle) { return SystemFileApi().Truncate(handle); }
int ForwardingFileApi::Status(const std::string& path, TFileStatus& status) {
  return SystemFileApi().Status(path, status);
}
int ForwardingFileApi::ReadLink(const std::string& path, std::string& text) {
  return SystemFileApi().ReadLink(path, text);
}
int ForwardingFileApi::CanCreateIn(const std::string& folder) {
  return SystemFileApi().CanCreateIn(folder);
}
int ForwardingFileApi::CopyAttributes(int handle, const TFileStatus& like) {
  return SystemFileApi().CopyAttributes(handle, like);
}
int ForwardingFileApi::OpenToLock(const std::string& path, int& handle) {
  return SystemFileApi().OpenToLock(path, handle);
}
int ForwardingFileApi::Lock(int handle, int& lock_handle) {
  return SystemFileApi().Lock(handle, lock_handle);
}
int ForwardingFileApi::StillNamed(int handle, const std::string& path) {
  return SystemFileApi().StillNamed(handle, path);
}
int ForwardingFileApi::SyncFolder(const std::string& folder) {
  return SystemFileApi().SyncFolder(folder);
}

}  // namespace quintrel
