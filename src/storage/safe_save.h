// Replacing a file's content so that, for the user, it behaves like writing
// the named file, without losing the old content on a failed save wherever
// the folder allows it, also while other programs save the same file.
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
// closed and renamed over the target; then the folder is synced, so that the
// rename survives a power cut. A failure at any step before the rename
// leaves the old file whole.
//
// Several programs: each save holds the lock of the temporary file from its
// creation to the rename (TFileApi::Lock, a lock that ends with its process),
// so two saves of one file take turns and each leaves one whole version. One
// locked name rather than a name per save: there is never more than one
// temporary file, whatever is killed when, and a leftover is told from a
// live save's file by its lock alone (a second lock file would itself be
// left over). A temporary file whose lock can be taken is the leftover of a
// save that was cut short (a crash, a kill) and is removed by the next save.
//
// In place: a file with several hard links (names), or one in a folder where
// this process may not create files, is truncated, written and synced where
// it is, under the file's own lock, so every name and the folder stay as
// they are. A failure then leaves what was written up to it.
#pragma once

#include <string>
#include <string_view>

#include "storage/file_api.h"

namespace quintrel {

class TFileReplacement {
 public:
  // Resolves the links of path, checks the target and opens what will take
  // the new content, with its lock: the temporary file (a leftover one is
  // removed first; another save's is waited for) or, in place, the target
  // itself, not yet truncated. On failure the input/output error is raised
  // and nothing is left behind or changed.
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
  // A failed sync of the folder after the rename is raised too, with a note
  // that the new content is in place but may not survive a power cut.
  void Commit(std::string_view bytes);

 private:
  void OpenInPlace(const TFileStatus& status);
  void CreateTemporary(const TFileStatus* status);
  // One try at making the temporary file this save's own: created, locked
  // and still under its name. False when another save got in between.
  bool TakeTemporary();
  // The temporary file exists: waits while a live save holds it, and
  // removes it once none does (a leftover).
  void RemoveLeftover();
  // Locks the open file through lock_handle_; 0 also without locks.
  int HoldLock(int handle);
  // Closes lock_handle_, which ends the lock.
  void Release();
  [[noreturn]] void Abandon(int error);

  TFileApi& api_;
  std::string target_;    // the file that gets the content, links resolved
  std::string temp_;      // empty when writing in place
  int handle_ = -1;       // the handle the content is written through
  int lock_handle_ = -1;  // holds the lock; -1 where the file system keeps none
  bool temp_exists_ = false;
};

// TFileReplacement(path).Commit(bytes).
void ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace quintrel
