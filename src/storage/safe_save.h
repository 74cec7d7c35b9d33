// Replacing a file without losing the old one on a failed save.
#pragma once

#include <string>
#include <string_view>

namespace quintrel {

// Makes `bytes` the whole content of the file `path`. The new content goes to a
// temporary file in the same folder, which replaces `path` only once it was
// completely written, synced and closed. An existing `path` that may not be
// written, or that is not a regular file (a directory, FIFO, socket or
// device), is refused as a failed create would be ("File access denied"),
// without blocking.
// On failure the input/output error is raised, the previous file is unchanged
// and no temporary file is left behind. A write that stores nothing raises
// "Disk full".
void ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace quintrel
