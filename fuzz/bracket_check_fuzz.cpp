// The bracket check on any bracket file, served from memory: it ends, every
// finding names a line the check reached (or the whole file), in file order;
// the summary's counts match the findings; and the tables are as before.
//
// Input: the bracket file's bytes.
#include <cstdint>
#include <cstring>
#include <string>

#include "check/bracket_check.h"
#include "data/tables.h"
#include "fuzz_check.h"
#include "memory_file_api.h"
#include "sim/tournament.h"
#include "storage/bracket_file.h"

using namespace quintrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::TMemoryFileApi files;
  const TScopedFileApi scoped(files);
  const std::string file(reinterpret_cast<const char*>(data), size);
  files.Files[kBracketFileName] = file;
  const TTablesSnapshot before = CaptureTables();
  const TTeam current = CurrentTeam;

  const TBracketCheck check = CheckBracketFile(kBracketFileName);
  FUZZ_CHECK(check.Opened);
  FUZZ_CHECK(files.OpenHandles() == 0);
  FUZZ_CHECK(CaptureTables() == before);
  FUZZ_CHECK(std::memcmp(&CurrentTeam, &current, sizeof current) == 0);

  // A line ends at CR or CR LF: at most one line more than there are CRs.
  std::int64_t lines = 1;
  for (const char c : file) lines += c == '\r';
  FUZZ_CHECK(check.LinesRead >= 0 && check.LinesRead <= lines);

  int errors = 0;
  int warnings = 0;
  int accepted = 0;
  std::int64_t previous = 1;
  bool whole_file = false;  // the whole file's findings come last
  for (const TFinding& finding : check.Findings) {
    if (finding.Line == 0) {
      whole_file = true;
    } else {
      FUZZ_CHECK(!whole_file);
      FUZZ_CHECK(finding.Line >= previous && finding.Line <= check.LinesRead);
      previous = finding.Line;
    }
    FUZZ_CHECK(!finding.Message.empty());
    switch (SeverityOf(finding.Kind)) {
      case TSeverity::Error: ++errors; break;
      case TSeverity::Warning: ++warnings; break;
      case TSeverity::Note: accepted += finding.Kind == TFindingKind::Accepted; break;
    }
  }
  FUZZ_CHECK(errors == check.Errors && warnings == check.Warnings);
  FUZZ_CHECK(accepted == check.AcceptedLines);
  FUZZ_CHECK(check.AcceptedLines + check.SkippedLines == check.LinesRead);
  return 0;
}
