#include "storage/safe_save.h"

#include <cerrno>

#include "data/error.h"

namespace quintrel {

namespace {

// As many links as the system itself follows before it gives up.
constexpr int kMaxLinkHops = 40;

// Tries at making the temporary file a save's own before it gives up: each
// failed try means another save got in between, so only many saves in a row
// keep one out this long.
constexpr int kMaxTemporaryTries = 1000;

std::string::size_type NameStart(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// The folder part with its final "/", or "" for the current folder.
std::string FolderOf(const std::string& path) { return path.substr(0, NameStart(path)); }

// The file that path leads to through its symbolic links; it need not exist.
std::string ResolveLinks(TFileApi& api, std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::string text;
    const int error = api.ReadLink(path, text);
    if (error == EINVAL || error == ENOENT) return path;  // not a link, or nothing there yet
    if (error != 0) RaiseFileError(error);
    path = !text.empty() && text.front() == '/' ? text : FolderOf(path) + text;
  }
  RaiseFileError(ELOOP);
}

int WriteAll(TFileApi& api, int handle, std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t written = 0;
    if (const int error = api.Write(handle, bytes.data(), bytes.size(), written); error != 0) {
      return error;
    }
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(written);
  }
  return 0;
}

}  // namespace

TFileReplacement::TFileReplacement(const std::string& path)
    : api_(FileApi()), target_(ResolveLinks(api_, path)) {
  TFileStatus status;
  const int error = api_.Status(target_, status);
  if (error == ENOENT) {
    CreateTemporary(nullptr);
    return;
  }
  if (error != 0) RaiseFileError(error);
  if (!status.Regular) RaiseFileError(EACCES);
  OpenInPlace(status);
}

TFileReplacement::~TFileReplacement() {
  if (handle_ >= 0) api_.Close(handle_);
  if (temp_exists_) api_.Remove(temp_);  // nothing to report from here: the save was given up
  Release();
}

int TFileReplacement::HoldLock(int handle) {
  const int error = api_.Lock(handle, lock_handle_);
  if (error != ENOLCK) return error;
  // A file system without locks: saves cannot take turns there, and one
  // save at a time works as before.
  lock_handle_ = -1;
  return 0;
}

void TFileReplacement::Release() {
  if (lock_handle_ >= 0) api_.Close(lock_handle_);  // nothing is written through it
  lock_handle_ = -1;
}

void TFileReplacement::OpenInPlace(const TFileStatus& status) {
  // Refuses a file that may not be written, as creating over it would.
  int handle = -1;
  if (const int error = api_.OpenWriteExisting(target_, handle); error != 0) RaiseFileError(error);
  // A new file under this name would split it from its other names, or
  // cannot be made here at all: the content goes into the file itself, and
  // two such saves take turns on its own lock.
  if (status.Links > 1 || api_.CanCreateIn(FolderOf(target_)) != 0) {
    handle_ = handle;
    if (const int error = HoldLock(handle_); error != 0) Abandon(error);
    return;
  }
  if (const int error = api_.Close(handle); error != 0) RaiseFileError(error);
  CreateTemporary(&status);
}

void TFileReplacement::CreateTemporary(const TFileStatus* status) {
  temp_ = FolderOf(target_) + "." + target_.substr(NameStart(target_)) + ".tmp";
  for (int tries = 1; !TakeTemporary(); ++tries) {
    if (tries == kMaxTemporaryTries) {
      throw TError::InputOutput(FileErrorCode(EWOULDBLOCK),
                                "the temporary file " + temp_ + " is taken by other saves");
    }
  }
  if (status == nullptr) return;
  if (const int error = api_.CopyAttributes(handle_, *status); error != 0) Abandon(error);
}

bool TFileReplacement::TakeTemporary() {
  int handle = -1;
  const int error = api_.CreateNew(temp_, handle);
  if (error == EEXIST) {
    RemoveLeftover();
    return false;
  }
  if (error != 0) RaiseFileError(error);
  handle_ = handle;
  temp_exists_ = true;
  if (const int lock_error = HoldLock(handle_); lock_error != 0) Abandon(lock_error);
  // Between the creation and the lock another save may have found the new
  // file unlocked, taken it for a leftover and removed it (and a third made
  // a new one): then it is no longer this save's.
  const int named = lock_handle_ >= 0 ? api_.StillNamed(lock_handle_, temp_) : 0;
  if (named == 0) return true;
  api_.Close(handle_);  // nothing was written
  handle_ = -1;
  temp_exists_ = false;
  Release();
  if (named != ENOENT && named != ESTALE) RaiseFileError(named);
  return false;
}

void TFileReplacement::RemoveLeftover() {
  int handle = -1;
  const int open_error = api_.OpenToLock(temp_, handle);
  if (open_error == ENOENT) return;  // its save ended meanwhile
  int lock = -1;
  if (open_error == 0) {
    // Waits while a live save holds it.
    const int lock_error = api_.Lock(handle, lock);
    api_.Close(handle);
    if (lock_error == EWOULDBLOCK) {
      throw TError::InputOutput(FileErrorCode(lock_error),
                                "another save holds the temporary file " + temp_ + " too long");
    }
    if (lock_error != 0 && lock_error != ENOLCK) RaiseFileError(lock_error);
    // The save waited for has renamed or removed it, or a newer one made
    // another file of the name: none of it is a leftover.
    const int named = lock >= 0 ? api_.StillNamed(lock, temp_) : 0;
    if (named != 0) {
      api_.Close(lock);
      if (named == ENOENT || named == ESTALE) return;
      RaiseFileError(named);
    }
  }
  // Held by no save: what a save cut short (a crash, a kill) left behind. A
  // name that cannot even be opened to lock it (a link, not a regular file,
  // a file this process may neither read nor write) is no save's either.
  const int remove_error = api_.Remove(temp_);
  if (lock >= 0) api_.Close(lock);
  if (remove_error != 0 && remove_error != ENOENT) {
    throw TError::InputOutput(FileErrorCode(remove_error),
                              "the temporary file " + temp_ + " could not be removed");
  }
}

void TFileReplacement::Abandon(int error) {
  if (handle_ >= 0) {
    api_.Close(handle_);  // the first failure is the one reported
    handle_ = -1;
  }
  if (temp_exists_) {
    temp_exists_ = false;
    // Removed while still locked, so that no other save takes it meanwhile.
    const int remove_error = api_.Remove(temp_);
    Release();
    if (remove_error != 0 && remove_error != ENOENT) {
      throw TError::InputOutput(FileErrorCode(error),
                                "the temporary file " + temp_ + " was left behind");
    }
  }
  Release();
  RaiseFileError(error);
}

void TFileReplacement::Commit(std::string_view bytes) {
  int error = temp_.empty() ? api_.Truncate(handle_) : 0;
  if (error == 0) error = WriteAll(api_, handle_, bytes);
  if (error == 0) error = api_.Sync(handle_);
  if (error != 0) Abandon(error);
  error = api_.Close(handle_);
  handle_ = -1;
  // The lock is still held: until the rename no other save may take the
  // temporary file for a leftover.
  if (error == 0 && !temp_.empty()) error = api_.Rename(temp_, target_);
  if (error != 0) Abandon(error);
  temp_exists_ = false;
  Release();
  if (temp_.empty()) return;  // in place, the folder did not change
  // The rename changed the folder, which is synced like the content. A
  // folder that may not be opened, or a file system that cannot sync one,
  // keeps the rename as the system keeps it.
  error = api_.SyncFolder(FolderOf(target_));
  if (error != 0 && error != EACCES && error != EINVAL) {
    throw TError::InputOutput(
        FileErrorCode(error),
        "the new content is in place, but its folder could not be written to disk");
  }
}

void ReplaceFileContents(const std::string& path, std::string_view bytes) {
  TFileReplacement replacement(path);
  replacement.Commit(bytes);
}

}  // namespace quintrel
