// What `quintrel-sim import` writes besides the field itself: its findings,
// the way check writes its own.
#pragma once

#include <ostream>
#include <string>

#include "import/field_import.h"

namespace quintrel::sim_tool {

// One line per finding, "FILE:LINE: SEVERITY: MESSAGE" ("FILE: SEVERITY:
// MESSAGE" for the whole file), control characters escaped and the path as
// typed, escaped alike; then, when there was any, the summary "FILE: E
// errors, W warnings" and, with errors, "; nothing written".
void WriteImportFindings(std::ostream& err, const std::string& path, const TFieldImport& field);

}  // namespace quintrel::sim_tool
