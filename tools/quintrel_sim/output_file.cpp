/*
 * Adds --output and --force to a command and writes the command's text to the named file through
 * ReplaceFileContents. An existing file or link is not overwritten unless the write is forced.
 * Each outcome maps to an exit status.
 */
#include "output_file.h"

#include "command.h"
#include "data/error.h"
#include "shown_text.h"
#include "storage/file_api.h"
#include "storage/safe_save.h"

namespace quintrel::sim_tool {

void AddOutputOptions(CLI::App& command, std::string& path, bool& force, std::string_view what) {
  CLI::Option* output =
      command
          .add_option("--output", path,
                      "Writes " + std::string(what) +
                          " to FILE instead of standard output, with the safe save (a whole file "
                          "or none); an existing FILE is replaced only with --force")
          ->type_name("FILE");
  // needs(output) makes the parser refuse --force given without --output.
  command.add_flag("--force", force, "Lets --output replace an existing file")->needs(output);
}

bool OutputExists(const std::string& path) {
  TFileStatus status;
  std::string text;
  // ReadLink catches a link that leads nowhere, for which Status fails; either call returning 0
  // counts as existing.
  return FileApi().Status(path, status) == 0 || FileApi().ReadLink(path, text) == 0;
}

int WriteOutputFile(const std::string& path, const std::string& text, bool force,
                    const std::string& prefix, std::ostream& err) {
  const std::string shown = EscapedText(path);
  // The check comes before any write, so without --force an existing path is left untouched.
  if (!force && OutputExists(path)) {
    err << prefix << shown << " exists; --force replaces it\n";
    return kExitBadUse;
  }
  try {
    // Only TError is caught; its message follows the escaped path.
    ReplaceFileContents(path, text);
  } catch (const TError& error) {
    err << prefix << "cannot write " << shown << ": " << error.Message() << "\n";
    return kExitOutputLost;
  }
  return kExitOk;
}

}  // namespace quintrel::sim_tool
