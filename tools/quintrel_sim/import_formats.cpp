/*
 * Writes import's findings to err in the same compiler-style layout check uses: one line per
 * finding, then a count summary.
 */
#include "import_formats.h"

#include "shown_text.h"

namespace quintrel::sim_tool {

namespace {

// Counted(1, "error") gives "1 error"; Counted(0, "error") gives "0 errors".
std::string Counted(int count, const char* what) {
  return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

}  // namespace

void WriteImportFindings(std::ostream& err, const std::string& path, const TFieldImport& field) {
  const std::string shown_path = EscapedText(path);
  for (const TImportFinding& finding : field.Findings) {
    err << shown_path;
    if (finding.Line != 0) err << ":" << finding.Line;
    err << ": " << SeverityName(finding.Severity) << ": " << EscapedText(finding.Message) << "\n";
  }
  // With no findings the summary is skipped, so a clean import prints nothing to err.
  if (field.Findings.empty()) return;
  err << shown_path << ": " << Counted(field.Errors, "error") << ", "
      << Counted(field.Warnings, "warning") << (field.Errors > 0 ? "; nothing written" : "")
      << "\n";
}

}  // namespace quintrel::sim_tool
