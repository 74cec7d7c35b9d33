// The command-line tool's renderer: the module quintrel-render.so, loaded the
// first time a picture is drawn, so that commands which draw nothing start
// without loading Cairo, Pango and the libraries under them.
#pragma once

#include <string>

namespace quintrel {

// Where the module is looked for when no test has said otherwise: beside the
// running program, at the path from the program's folder to the installed
// module (the build tree keeps the same layout).
std::string DefaultRendererPath();

// Loads the module from another path while alive (tests load the module of
// their own build tree, or a broken one). Not thread-safe; a renderer already
// loaded from another path stays loaded.
class TScopedRendererPath {
 public:
  explicit TScopedRendererPath(std::string path);
  ~TScopedRendererPath();
  TScopedRendererPath(const TScopedRendererPath&) = delete;
  TScopedRendererPath& operator=(const TScopedRendererPath&) = delete;

 private:
  std::string previous_;
};

}  // namespace quintrel
