#include "storage/safe_save.h"

#include <cerrno>

#include "data/error.h"

namespace quintrel {

namespace {

// As many links as the system itself follows before it gives up.
constexpr int kMaxLinkHops = 40;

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
}

void TFileReplacement::OpenInPlace(const TFileStatus& status) {
  // Refuses a file that may not be written, as creating over it would.
  int handle = -1;
  if (const int error = api_.OpenWriteExisting(target_, handle); error != 0) RaiseFileError(error);
  // A new file under this name would split it from its other names, or
  // cannot be made here at all: the content goes into the file itself.
  if (status.Links > 1 || api_.CanCreateIn(FolderOf(target_)) != 0) {
    handle_ = handle;
    return;
  }
  if (const int error = api_.Close(handle); error != 0) RaiseFileError(error);
  CreateTemporary(&status);
}

void TFileReplacement::CreateTemporary(const TFileStatus* status) {
  temp_ = FolderOf(target_) + "." + target_.substr(NameStart(target_)) + ".tmp";
  // A save cut short (a crash, a kill) leaves its temporary file behind.
  if (const int error = api_.Remove(temp_); error != 0 && error != ENOENT) {
    throw TError::InputOutput(FileErrorCode(error),
                              "the temporary file " + temp_ + " could not be removed");
  }
  if (const int error = api_.CreateNew(temp_, handle_); error != 0) {
    handle_ = -1;
    RaiseFileError(error);
  }
  temp_exists_ = true;
  if (status == nullptr) return;
  if (const int error = api_.CopyAttributes(handle_, *status); error != 0) Abandon(error);
}

void TFileReplacement::Abandon(int error) {
  if (handle_ >= 0) {
    api_.Close(handle_);  // the first failure is the one reported
    handle_ = -1;
  }
  if (temp_exists_) {
    temp_exists_ = false;
    if (const int remove_error = api_.Remove(temp_); remove_error != 0 && remove_error != ENOENT) {
      throw TError::InputOutput(FileErrorCode(error),
                                "the temporary file " + temp_ + " was left behind");
    }
  }
  RaiseFileError(error);
}

void TFileReplacement::Commit(std::string_view bytes) {
  int error = temp_.empty() ? api_.Truncate(handle_) : 0;
  if (error == 0) error = WriteAll(api_, handle_, bytes);
  if (error == 0) error = api_.Sync(handle_);
  if (error != 0) Abandon(error);
  error = api_.Close(handle_);
  handle_ = -1;
  if (error == 0 && !temp_.empty()) error = api_.Rename(temp_, target_);
  if (error != 0) Abandon(error);
  temp_exists_ = false;
}

void ReplaceFileContents(const std::string& path, std::string_view bytes) {
  TFileReplacement replacement(path);
  replacement.Commit(bytes);
}

}  // namespace quintrel
