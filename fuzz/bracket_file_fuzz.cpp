// The bracket reader on any file, fed through the file layer from memory,
// and the round trip through the writer: load, save, load, save, load, save.
//
// The first save may differ from the second only on lines the 30-character
// cut shortened (the cut can drop digits, so the reload reads less); every
// record whose line was not cut reloads exactly. From the second save on the
// file is a fixed point: the second and third saves are identical.
//
// Input: the first byte picks how many bytes each read returns (1..256), so
// that lines straddle the reader's blocks; the rest is the file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/error.h"
#include "data/tables.h"
#include "data/team.h"
#include "fuzz_check.h"
#include "memory_file_api.h"
#include "storage/bracket_file.h"

using namespace quintrel;

namespace {

constexpr char kPath[] = "brackets.txt";
constexpr int kSavedLines = 64 + 32 + 16 + 8 + 3;

std::vector<std::string> SplitLines(const std::string& file) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  while (start < file.size()) {
    const auto end = file.find("\r\n", start);
    FUZZ_CHECK(end != std::string::npos);  // every saved line ends in CR LF
    lines.push_back(file.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

struct TRecord {
  std::string Name;
  std::int32_t Rank, Wins, Losses;
  bool operator==(const TRecord&) const = default;
};

std::vector<TRecord> BracketRecords() {
  std::vector<TRecord> records;
  for (int position = 1; position <= kBracketPositions; ++position) {
    const TTeam& team = *BracketRecord(position);
    records.push_back({std::string(NameOf(team)), team.Rank, team.Wins, team.Losses});
  }
  return records;
}

void Load(fuzz::TMemoryFileApi& files, const std::string& bytes) {
  files.Files = {{kPath, bytes}};
  bool ok = false;
  LoadBracketFrom(kPath, ok);
  FUZZ_CHECK(ok);
  FUZZ_CHECK(files.OpenHandles() == 0);
}

std::string Save(fuzz::TMemoryFileApi& files) {
  bool ok = false;
  SaveBracket("brackets", ok);
  FUZZ_CHECK(ok);
  FUZZ_CHECK(files.OpenHandles() == 0);
  FUZZ_CHECK(files.Files.size() == 1);  // no temporary file left behind
  return files.Files.at(kPath);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz::TMemoryFileApi files;
  files.ReadChunk = std::size_t{data[0]} + 1;
  const TScopedFileApi scoped(files);
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);

  Load(files, input);
  files.ReadChunk = static_cast<std::size_t>(-1);  // the saved files are read whole
  const std::vector<TRecord> loaded = BracketRecords();
  for (const TRecord& record : loaded) {
    FUZZ_CHECK(record.Rank >= 0 && record.Wins >= 0 && record.Losses >= 0);
  }
  const std::string first = Save(files);
  Load(files, first);
  const std::vector<TRecord> reloaded = BracketRecords();
  const std::string second = Save(files);
  Load(files, second);
  const std::string third = Save(files);

  FUZZ_CHECK(second == third);
  const std::vector<std::string> first_lines = SplitLines(first);
  const std::vector<std::string> second_lines = SplitLines(second);
  FUZZ_CHECK(first_lines.size() == kSavedLines && second_lines.size() == kSavedLines);
  for (int i = 0; i < kSavedLines; ++i) {
    FUZZ_CHECK(first_lines[i].size() <= static_cast<std::size_t>(kLineCapacity));
    if (first_lines[i].size() < static_cast<std::size_t>(kLineCapacity)) {
      FUZZ_CHECK(first_lines[i] == second_lines[i]);
    }
  }
  // Positions 1..112 are the first 112 record lines (the ";" lines sit
  // between the tables): each one not cut reloads as it was loaded.
  int position = 0;
  for (const std::string& line : first_lines) {
    if (line == ";") continue;
    if (++position > kBracketPositions) break;
    if (line.size() < static_cast<std::size_t>(kLineCapacity)) {
      FUZZ_CHECK(reloaded[position - 1] == loaded[position - 1]);
    }
  }
  FUZZ_CHECK(position > kBracketPositions);
  return 0;
}
