// The import's field builder on any text: the findings name lines that
// exist, in order, and their counts add up; a field
// without errors has sixteen teams of seeds 1 to 16 per region in round-1
// order, and its team lines read back through the bracket reader as the
// same 64 records.
//
// Input: the CSV's bytes (a byte-order mark, if any, included).
#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables.h"
#include "data/team.h"
#include "fuzz_check.h"
#include "import/field_import.h"
#include "memory_file_api.h"
#include "physical_lines.h"
#include "storage/bracket_file.h"

using namespace quintrel;

namespace {

void CheckField(std::string_view text) {
  const TFieldImport field = ImportField(text, DefaultRegionOrder());
  const std::int64_t lines = fuzz::PhysicalLines(text);
  int errors = 0;
  int warnings = 0;
  std::int64_t previous = 0;
  for (const TImportFinding& finding : field.Findings) {
    FUZZ_CHECK(finding.Line >= previous && finding.Line <= lines);
    FUZZ_CHECK(!finding.Message.empty());
    previous = finding.Line;
    (finding.Severity == TSeverity::Error ? errors : warnings) += 1;
    FUZZ_CHECK(finding.Severity != TSeverity::Note);
  }
  FUZZ_CHECK(errors == field.Errors && warnings == field.Warnings);
  if (field.Errors > 0) return;

  for (int k = 0; k < kTeamCount; ++k) {
    const TTeam& team = field.Teams[static_cast<std::size_t>(k)];
    FUZZ_CHECK(team.Rank == kRound1SeedOrder[static_cast<std::size_t>(k % 16)]);
    FUZZ_CHECK(team.Wins >= 0 && team.Losses >= 0);
    const std::string_view name = NameOf(team);
    FUZZ_CHECK(!name.empty() && name.front() != ';' && name.front() != ' ');
    FUZZ_CHECK(name.find(',') == std::string_view::npos);
  }
  // The written lines are the field, as the Run's reload reads them.
  fuzz::TMemoryFileApi files;
  const TScopedFileApi scoped(files);
  files.Files[kBracketFileName] = TeamLines(field.Teams);
  bool ok = false;
  LoadBracket(ok);
  FUZZ_CHECK(ok);
  for (int k = 1; k <= kTeamCount; ++k) {
    const TTeam& written = field.Teams[static_cast<std::size_t>(k - 1)];
    FUZZ_CHECK(NameOf(Teams[k]) == NameOf(written));
    FUZZ_CHECK(Teams[k].Rank == written.Rank && Teams[k].Wins == written.Wins &&
               Teams[k].Losses == written.Losses);
  }
  FUZZ_CHECK(files.OpenHandles() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckField(text);
  return 0;
}
