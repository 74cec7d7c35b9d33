/*
 * Implements the in-memory file layer over two maps: Files holds each name's bytes, and handles_
 * ties each open handle to a path and a read/write position. Every open goes through Open, which
 * hands out increasing handles starting at next_handle_. Reads, writes and Truncate look the
 * handle up with Find, then work on Files under that handle's path. Failures come back as errno
 * values, not exceptions.
 */
#include "memory_file_api.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quintrel::fuzz {

int TMemoryFileApi::Open(const std::string& path, int& handle) {
  if (Files.find(path) == Files.end()) return ENOENT;
  handle = next_handle_++;
  handles_[handle] = TOpenFile{path, 0};
  return 0;
}

TMemoryFileApi::TOpenFile* TMemoryFileApi::Find(int handle) {
  const auto it = handles_.find(handle);
  return it == handles_.end() ? nullptr : &it->second;
}

int TMemoryFileApi::CreateNew(const std::string& path, int& handle) {
  if (Files.find(path) != Files.end()) return EEXIST;
  // Inserting the empty entry first is what lets Open below find the new file.
  Files[path];
  return Open(path, handle);
}

int TMemoryFileApi::Read(int handle, void* buffer, std::size_t size, std::size_t& count) {
  count = 0;
  TOpenFile* file = Find(handle);
  if (file == nullptr) return EBADF;
  const std::string& bytes = Files[file->Path];
  // A position at or past the end is end of file: success with count 0.
  if (file->Position >= bytes.size()) return 0;
  // Short reads on purpose: asking for 100 bytes with ReadChunk 7 and 3 bytes left gives 3; with
  // 50 left it gives 7.
  count = std::min({size, ReadChunk, bytes.size() - file->Position});
  std::memcpy(buffer, bytes.data() + file->Position, count);
  file->Position += count;
  return 0;
}

int TMemoryFileApi::Write(int handle, const void* buffer, std::size_t size, std::size_t& count) {
  count = 0;
  TOpenFile* file = Find(handle);
  if (file == nullptr) return EBADF;
  std::string& bytes = Files[file->Path];
  // A write that runs past the end grows the file; resize zero-fills any gap first.
  if (bytes.size() < file->Position + size) bytes.resize(file->Position + size);
  std::memcpy(bytes.data() + file->Position, buffer, size);
  file->Position += size;
  count = size;
  return 0;
}

int TMemoryFileApi::Rename(const std::string& from, const std::string& to) {
  const auto it = Files.find(from);
  if (it == Files.end()) return ENOENT;
  std::string bytes = std::move(it->second);
  Files.erase(it);
  Files[to] = std::move(bytes);
  return 0;
}

int TMemoryFileApi::Remove(const std::string& path) { return Files.erase(path) == 1 ? 0 : ENOENT; }

int TMemoryFileApi::Truncate(int handle) {
  TOpenFile* file = Find(handle);
  if (file == nullptr) return EBADF;
  Files[file->Path].clear();
  file->Position = 0;
  return 0;
}

int TMemoryFileApi::Status(const std::string& path, TFileStatus& status) {
  if (Files.find(path) == Files.end()) return ENOENT;
  status = TFileStatus{};
  status.Regular = true;
  status.Mode = 0644;
  status.Links = 1;
  return 0;
}

int TMemoryFileApi::ReadLink(const std::string& path, std::string&) {
  return Files.find(path) == Files.end() ? ENOENT : EINVAL;
}

int TMemoryFileApi::Lock(int handle, int& lock_handle) {
  lock_handle = -1;
  return Find(handle) == nullptr ? EBADF : ENOLCK;
}

int TMemoryFileApi::StillNamed(int handle, const std::string& path) {
  const TOpenFile* file = Find(handle);
  if (file == nullptr) return EBADF;
  if (Files.find(path) == Files.end()) return ENOENT;
  // ESTALE means the name exists but this handle was opened under a different path.
  return file->Path == path ? 0 : ESTALE;
}

}  // namespace quintrel::fuzz
