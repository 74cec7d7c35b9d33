// Finding a font's file by its family name, through fontconfig.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quintrel {

// The file of a font whose family is `family`, among the fonts fontconfig
// finds in `folders` (and their subfolders); folders that do not exist are
// skipped. The search uses a configuration of its own holding just those
// folders: the system's rules hide bitmap fonts, and the window's font is one.
// What fontconfig learns of a folder is cached in the user's cache folder
// ($XDG_CACHE_HOME/fontconfig), as for every other program.
// When several files match, the first in path order. Nothing when no font
// there has that family; changes nothing.
std::optional<std::string> FindFontFile(const std::string& family,
                                        const std::vector<std::string>& folders);

}  // namespace quintrel
