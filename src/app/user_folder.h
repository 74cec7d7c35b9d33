// The user's own folder: where the window keeps brackets.txt and roster.dat
// when it is started from the application menu (quintrel --user-folder),
// whose current folder is the home folder.
#pragma once

#include <filesystem>

namespace quintrel {

// $XDG_DATA_HOME/quintrel, or $HOME/.local/share/quintrel where XDG_DATA_HOME
// is unset, empty or relative (which the XDG rules say to ignore). The
// arguments are the two variables' values, null when unset. Raises an
// input/output error when the home folder is needed and HOME is unset, empty
// or relative.
std::filesystem::path UserFolderPath(const char* xdg_data_home, const char* home);

// The sample field that comes with the program: share/quintrel/brackets.txt
// beside the folder of the executable (/usr/bin/quintrel reads
// /usr/share/quintrel/brackets.txt). This holds in any install prefix and in
// the build tree, where the build puts a copy in that place.
std::filesystem::path SampleFieldPath(const std::filesystem::path& executable);

enum class TSampleCopy {
  Copied,        // the folder had no brackets.txt and now holds the sample
  KeptExisting,  // the folder's brackets.txt was left as it was
  NoSample,      // the sample is missing: the folder has no brackets.txt
};

// Makes `folder` and its missing parents, then copies `sample` into it as
// brackets.txt unless an entry of that name exists (a file of the user's, or
// even a link to nowhere: it is never replaced or written through). A missing
// sample leaves the folder without brackets.txt, where the window starts
// empty as in any such folder. Reads and writes go through the file layer.
// Raises an input/output error naming the folder or file when the folder
// cannot be made, the sample cannot be read or the copy cannot be written;
// a copy that failed part way is removed, so brackets.txt is either the
// whole sample or absent.
TSampleCopy PrepareUserFolder(const std::filesystem::path& folder,
                              const std::filesystem::path& sample);

}  // namespace quintrel
