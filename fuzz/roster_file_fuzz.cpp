// The roster reader on any file, fed through the file layer from memory, and
// its byte-for-byte round trip. The Teams table starts zeroed, so the saved
// file is the input's complete records (at most 64; a name length above 18
// read as 18) followed by zero records. An incomplete last record raises
// "Read beyond end of file" with the complete ones stored. A 2048-byte input
// whose name lengths are at most 18 comes back unchanged.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "data/error.h"
#include "data/tables.h"
#include "fuzz_check.h"
#include "memory_file_api.h"
#include "storage/roster_file.h"

using namespace quintrel;

namespace {

constexpr std::size_t kRecordSize = sizeof(TTeam);
constexpr std::size_t kFileSize = kTeamCount * kRecordSize;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz::TMemoryFileApi files;
  files.ReadChunk = std::size_t{data[0]} % 40 + 1;  // records straddle reads
  const TScopedFileApi scoped(files);
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  files.Files["roster.dat"] = input;
  std::memset(Teams.Slot, 0, sizeof Teams.Slot);

  bool ok = false;
  const bool incomplete = input.size() < kFileSize && input.size() % kRecordSize != 0;
  try {
    LoadRoster("roster", ok);
    FUZZ_CHECK(!incomplete);
  } catch (const TError& error) {
    FUZZ_CHECK(incomplete && error.Kind() == TErrorKind::InputOutput &&
               error.Code() == kErrReadBeyondEnd);
  }
  FUZZ_CHECK(ok);
  FUZZ_CHECK(files.OpenHandles() == 0);

  std::string expected(kFileSize, '\0');
  const std::size_t complete = std::min(input.size() / kRecordSize * kRecordSize, kFileSize);
  expected.replace(0, complete, input.substr(0, complete));
  for (std::size_t at = 0; at < complete; at += kRecordSize) {
    expected[at] = static_cast<char>(std::min<unsigned char>(expected[at], kNameCapacity));
  }

  SaveRoster("roster", ok);
  FUZZ_CHECK(ok);
  FUZZ_CHECK(files.OpenHandles() == 0 && files.Files.size() == 1);
  FUZZ_CHECK(files.Files.at("roster.dat") == expected);
  return 0;
}
