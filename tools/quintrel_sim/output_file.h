// A command's output written to a file named by --output: with the safe save
// (a whole file or none), an existing file replaced only with --force.
#pragma once

#include <CLI/CLI.hpp>
#include <ostream>
#include <string>
#include <string_view>

namespace quintrel::sim_tool {

// --output FILE ("Writes <what> to FILE instead of standard output, ...")
// and --force, which needs it.
void AddOutputOptions(CLI::App& command, std::string& path, bool& force, std::string_view what);

// Whether something is at path already: a file, or a link (even one that
// leads nowhere, whose target the save would create).
bool OutputExists(const std::string& path);

// Writes text to path. Returns kExitOk; kExitBadUse after "<prefix><path>
// exists; --force replaces it" on err when path exists and force is false
// (nothing written); kExitOutputLost after "<prefix>cannot write <path>:
// <reason>" when the save fails.
int WriteOutputFile(const std::string& path, const std::string& text, bool force,
                    const std::string& prefix, std::ostream& err);

}  // namespace quintrel::sim_tool
