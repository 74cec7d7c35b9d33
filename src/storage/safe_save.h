// Replacing a file's content so that, for the user, it behaves like writing
// the named file, without losing the old content on a failed save wherever
// the folder allows it.
//
// The save follows symbolic links: the link stays and the file it leads to
// (created when missing) gets the new content. An existing file that is not
// a regular file (directory, FIFO, socket, device) or may not be written is
// refused as a failed create would be ("File access denied"), without
// blocking.
//
// Atomic: the new content goes to the hidden temporary file ".NAME.tmp" in
// the target's folder, which takes the old file's permission bits (and its
// owner and group where this process may set them), is written, synced,
// closed and renamed over the target. A failure at any step leaves the old
// file whole. A crash leaves at most that one temporary file, which the next
// save removes.
//
// In place: a file with several hard links (names), or one in a folder where
// this process may not create files, is truncated, written and synced where
// it is, so every name and the folder stay as they are. A failure then
// leaves what was written up to it.
#pragma once

#include <string>
#include <string_view>

#include "storage/file_api.h"

namespace quintrel {

class TFileReplacement {
 public:
  // Resolves the links of path, checks the target and opens what will take
  // the new content: the temporary file (a leftover one is removed first) or,
  // in place, the target itself, not yet truncated. On failure the
  // input/output error is raised and nothing is left behind or changed.
  explicit TFileReplacement(const std::string& path);
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;
  // An uncommitted replacement is abandoned: the temporary file is removed and
  // the target was never touched.
  ~TFileReplacement();

  // Makes bytes the whole content of the target; call at most once. On
  // failure the input/output error is raised ("Disk full" for a write that
  // stores nothing); an atomic save then leaves the old file whole and removes
  // its temporary file, and when that removal fails too the message says so.
  void Commit(std::string_view bytes);

 private:
  void OpenInPlace(const TFileStatus& status);
  void CreateTemporary(const TFileStatus* status);
  [[noreturn]] void Abandon(int error);

  TFileApi& api_;
  std::string target_;  // the file that gets the content, links resolved
  std::string temp_;    // empty when writing in place
  int handle_ = -1;
  bool temp_exists_ = false;
};

// TFileReplacement(path).Commit(bytes).
void ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace quintrel
