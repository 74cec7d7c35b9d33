// Why a file cannot be opened for reading. The loaders only report that it
// could not be, which is all the window needs; the command-line tool also
// tells the user why.
#pragma once

#include <string>

namespace quintrel {

// Opens path for reading through the file layer (file_api.h) and closes it
// again. Returns 0 when it opens, else the operating system's error code
// (ENOENT when nothing has that name). Changes nothing.
int OpenReadError(const std::string& path);

}  // namespace quintrel
