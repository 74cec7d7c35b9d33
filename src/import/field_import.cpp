/*
 * Turns a spreadsheet's CSV records into the field in bracket order, collecting findings with line
 * numbers instead of stopping at the first problem. Run checks the region list and any CSV error,
 * maps the columns from the header, reads each team row, then checks that each region has sixteen
 * teams. Whether fields are UTF-8 or Windows-1252 bytes is decided once for the whole file. Each
 * accepted team lands in its region's block of 16, at the place its seed holds in round-one order.
 * Finish sorts the findings by line.
 */
#include "import/field_import.h"

#include <algorithm>

#include "data/cp1252.h"
#include "data/entry_ranges.h"
#include "data/regions.h"
#include "data/utf8.h"

namespace quintrel {

namespace {

// kColumns is both the count and the size of the per-column arrays; every other value indexes
// kColumnNames and columns_.
enum TColumn { kNameColumn, kRegionColumn, kSeedColumn, kWinsColumn, kLossesColumn, kColumns };

struct TColumnNames {
  const char* What;  // in messages: "no column for the wins"
  std::vector<std::string_view> Headers;
};

// The headers each column may have, matched ignoring case.
const TColumnNames kColumnNames[kColumns] = {
    {"the team name", {"name", "team", "team_name"}},
    {"the region", {"region", "team_region"}},
    {"the seed", {"seed", "rank", "team_rank"}},
    {"the wins", {"wins", "w"}},
    {"the losses", {"losses", "l"}},
};

// The largest int32, the most a 32-bit field of the record holds.
constexpr std::int64_t kLargestNumber = 2147483647;
constexpr int kSeeds = 16;
constexpr int kRegions = 4;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs are trimmed, at both ends; other whitespace stays.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A region name as matched: in lower case, without spaces.
std::string RegionKey(std::string_view name) {
  // Case and blanks are ignored, so "Mid West", "midwest" and "MID WEST" all give the key
  // "midwest"; only ASCII letters change case.
  std::string key;
  for (const char c : name) {
    if (!IsBlank(c)) key += Lower(c);
  }
  return key;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string CodePointText(char32_t code_point) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string digits;
  // Four hex digits below U+10000 and six above: 0xE9 gives "U+00E9" and 0x1F600 gives "U+01F600".
  for (int shift = code_point > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) {
    digits += kHex[(code_point >> shift) & 0xF];
  }
  return "U+" + digits;
}

enum class TNumber { Ok, NotWhole, TooLarge };

// A whole number written with digits only, at most kLargestNumber.
TNumber ReadWholeNumber(std::string_view text, std::int32_t& value) {
  if (text.empty()) return TNumber::NotWhole;
  std::int64_t number = 0;
  bool too_large = false;
  for (const char c : text) {
    if (c < '0' || c > '9') return TNumber::NotWhole;
    number = number * 10 + (c - '0');
    // Capping after each digit keeps number*10+9 within int64 however many digits follow, while
    // later digits are still checked for non-digits.
    if (number > kLargestNumber) {
      too_large = true;
      number = kLargestNumber;  // keeps the sum in range; the digits are still checked
    }
  }
  if (too_large) return TNumber::TooLarge;
  // value is written only on Ok, so the caller's field keeps its prior contents otherwise.
  value = static_cast<std::int32_t>(number);
  return TNumber::Ok;
}

// One region's teams as the records name them.
struct TRegionTeams {
  std::int64_t FirstLine = 0;
  int Count = 0;
  // Indexed by seed 1..16, with element 0 unused; each entry holds the line that claimed the seed.
  std::array<std::int64_t, kSeeds + 1> SeedLine{};  // by seed; 0: none yet
};

// Text with a character of two bytes or more, every one well-formed, was
// saved as UTF-8; Windows-1252 text almost never is. Fields part only at
// ASCII bytes, which no multi-byte character holds, so their bytes joined
// judge as the whole text would.
bool SavedAsUtf8(const TCsvRecords& records) {
  // A byte-order mark settles the question before any content is looked at.
  if (records.ByteOrderMark) return true;
  std::string bytes;
  for (const TCsvRecord& record : records.Records) {
    // The comma after each field keeps the bytes of neighbouring fields from running together.
    for (const std::string& field : record.Fields) (bytes += field) += ',';
  }
  return LooksLikeUtf8(bytes);
}

class TFieldImporter {
 public:
  // Holds references to the regions and the records, so both must outlive the importer;
  // ImportField keeps them alive for the one call.
  TFieldImporter(const TCsvRecords& records, const std::vector<std::string>& regions)
      : regions_(regions), records_(records), utf8_(SavedAsUtf8(records)) {}

  TFieldImport Run() {
    // This is checked first because every later step indexes regions_ at 0..3.
    if (regions_.size() != kRegions) {
      Add(0, TSeverity::Error, "four regions are needed");
      return Finish();
    }
    const TCsvRecords& records = records_;
    // Past text that is not CSV the records are unknown: nothing is judged.
    if (!records.Error.empty()) {
      Add(records.ErrorLine, TSeverity::Error, records.Error);
      return Finish();
    }
    if (records.Records.empty()) {
      Add(0, TSeverity::Error, "the file holds no header line");
      return Finish();
    }
    const TCsvRecord& header = records.Records.front();
    // Without all five columns no row can be read, so only the header's errors are reported.
    if (!ReadHeader(header)) return Finish();
    // Record 0 is the header. Rows are read independently, so each bad row gets its own findings.
    for (std::size_t r = 1; r < records.Records.size(); ++r) ReadTeam(records.Records[r]);
    // The header line is passed for any region that has no row of its own.
    CheckRegionCounts(header.Line);
    return Finish();
  }

 private:
  void Add(std::int64_t line, TSeverity severity, std::string message) {
    result_.Findings.push_back({line, severity, std::move(message)});
    // Notes count toward neither total.
    ++(severity == TSeverity::Error ? result_.Errors : result_.Warnings);
  }

  // The field's text as UTF-8 for a message.
  std::string Shown(std::string_view field) const {
    // In a UTF-8 file, each malformed byte shows as U+FFFD; other files show their bytes
    // converted.
    if (!utf8_) return Utf8OfBytes(field);
    std::string text;
    for (std::size_t pos = 0; pos < field.size();) {
      const char32_t code_point = DecodeUtf8(field, pos);
      AppendUtf8(text, code_point == kNotUtf8 ? char32_t{0xFFFD} : code_point);
    }
    return text;
  }

  bool ReadHeader(const TCsvRecord& header) {
    bool complete = true;
    for (int c = 0; c < kColumns; ++c) {
      const TColumnNames& column = kColumnNames[c];
      // Every matching header is tried. A second match for the same column is reported, and the
      // first match stays in force.
      for (const int found : FindCsvColumns(header, column.Headers)) {
        const auto f = static_cast<std::size_t>(found);
        if (columns_[c] >= 0) {
          const auto first = static_cast<std::size_t>(columns_[c]);
          Add(header.Line, TSeverity::Error,
              std::string("two columns for ") + column.What + ": " +
                  Quoted(Shown(Trimmed(header.Fields[first]))) + " (column " +
                  std::to_string(first + 1) + ") and " + Quoted(Shown(Trimmed(header.Fields[f]))) +
                  " (column " + std::to_string(f + 1) + ")");
          complete = false;
          continue;
        }
        // columns_ holds -1 until a header matches.
        columns_[c] = found;
      }
      if (columns_[c] < 0) {
        std::string names;
        for (const std::string_view name : column.Headers) {
          names += (names.empty() ? "" : ", ") + Quoted(name);
        }
        Add(header.Line, TSeverity::Error,
            std::string("no column for ") + column.What + ": the header needs one of " + names);
        complete = false;
      }
    }
    return complete;
  }

  std::string_view Field(const TCsvRecord& record, TColumn column) const {
    return CsvValue(record, columns_[column]);
  }

  // The name as Windows-1252 bytes into `name`; false after an error.
  bool ReadName(std::int64_t line, std::string_view field, std::string& name) {
    if (field.empty()) {
      Add(line, TSeverity::Error, "no team name");
      return false;
    }
    const std::string shown = Quoted(Shown(field));
    // In a UTF-8 file each character must become one Windows-1252 byte. A '?' from ByteOfCodePoint
    // for anything other than '?' itself is taken as a character the set lacks.
    if (utf8_) {
      for (std::size_t pos = 0; pos < field.size();) {
        const char32_t code_point = DecodeUtf8(field, pos);
        if (code_point == kNotUtf8) {
          Add(line, TSeverity::Error, "the name " + shown + " is not well-formed UTF-8");
          return false;
        }
        const unsigned char byte = ByteOfCodePoint(code_point);
        if (byte == '?' && code_point != U'?') {
          std::string character;
          AppendUtf8(character, code_point);
          Add(line, TSeverity::Error,
              "Windows-1252, the bracket file's character set, cannot hold " + Quoted(character) +
                  " (" + CodePointText(code_point) + ") in the name " + shown);
          return false;
        }
        name += static_cast<char>(byte);
      }
    } else {
      // Other files are taken as Windows-1252 bytes as they stand.
      name = field;
    }
    // The check runs on the stored bytes. A byte whose code point is below U+0020 or in
    // U+007F..U+009F is refused.
    for (const char byte : name) {
      const char32_t code_point = CodePointOfByte(static_cast<unsigned char>(byte));
      if (code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F)) {
        Add(line, TSeverity::Error,
            "the name " + shown + " holds a control character (" + CodePointText(code_point) + ")");
        return false;
      }
    }
    if (name.find(',') != std::string::npos) {
      Add(line, TSeverity::Error,
          "the name " + shown + " holds a comma, which would end it in the bracket file");
      return false;
    }
    // name is not empty here: the field was not, and each character added one byte.
    if (name.front() == ';') {
      Add(line, TSeverity::Error,
          "the name " + shown + " begins with \";\", which makes the bracket file skip the line");
      return false;
    }
    return true;
  }

  // The region's place 0..3 in the bracket; -1 after an error.
  int ReadRegion(std::int64_t line, std::string_view field) {
    if (field.empty()) {
      Add(line, TSeverity::Error, "no region");
      // Remembered so that CheckRegionCounts stays quiet.
      unknown_region_ = true;
      return -1;
    }
    const std::string key = RegionKey(field);
    for (int r = 0; r < kRegions; ++r) {
      // The match is by key, so the field "mid west" finds "Mid West".
      if (RegionKey(regions_[static_cast<std::size_t>(r)]) == key) return r;
    }
    unknown_region_ = true;
    std::string names;
    for (const std::string& region : regions_)
      names += (names.empty() ? "" : ", ") + Quoted(region);
    Add(line, TSeverity::Error,
        "the region " + Quoted(Shown(field)) + " is not one of the four: " + names);
    return -1;
  }

  // A whole number of the column into value; false after an error.
  bool ReadNumber(std::int64_t line, TColumn column, std::string_view field, std::int32_t lower,
                  std::int32_t upper, std::int32_t& value) {
    // Every What begins with "the ", so +4 skips it: "the wins" becomes "wins".
    const char* what = kColumnNames[column].What + 4;  // without "the "
    if (field.empty()) {
      Add(line, TSeverity::Error, std::string("no ") + what);
      return false;
    }
    const TNumber number = ReadWholeNumber(field, value);
    // Example: seed "17" reads Ok but exceeds 16, so the message says "a whole number from 1 to
    // 16".
    if (number == TNumber::Ok && value >= lower && value <= upper) return true;
    const std::string range =
        upper == kLargestNumber
            ? "a whole number from " + std::to_string(lower) + " up"
            : "a whole number from " + std::to_string(lower) + " to " + std::to_string(upper);
    std::string message =
        std::string("the ") + what + " field " + Quoted(Shown(field)) + " is not " + range;
    if (number == TNumber::TooLarge) message += " that the bracket file holds (at most 2147483647)";
    Add(line, TSeverity::Error, std::move(message));
    return false;
  }

  void ReadTeam(const TCsvRecord& record) {
    const std::int64_t line = record.Line;
    std::string name;
    // Every field is read even after an earlier failure, so one row reports all its problems.
    // Writing ReadNumber before && ok keeps it always called.
    bool ok = ReadName(line, Field(record, kNameColumn), name);
    const int region = ReadRegion(line, Field(record, kRegionColumn));
    TTeam team{};
    const bool seed_ok =
        ReadNumber(line, kSeedColumn, Field(record, kSeedColumn), 1, kSeeds, team.Rank);
    ok = ReadNumber(line, kWinsColumn, Field(record, kWinsColumn), 0, kLargestNumber, team.Wins) &&
         ok;
    ok = ReadNumber(line, kLossesColumn, Field(record, kLossesColumn), 0, kLargestNumber,
                    team.Losses) &&
         ok;
    if (region < 0) return;
    TRegionTeams& teams = region_teams_[static_cast<std::size_t>(region)];
    // A row with a known region counts toward that region even when its other fields fail, so the
    // region check counts rows, not accepted teams.
    if (teams.Count++ == 0) teams.FirstLine = line;
    // Without a valid seed there is no place to claim or fill.
    if (!seed_ok) return;
    std::int64_t& seed_line = teams.SeedLine[static_cast<std::size_t>(team.Rank)];
    // A duplicate is reported against the line that claimed the seed first, and the later row is
    // dropped.
    if (seed_line != 0) {
      Add(line, TSeverity::Error,
          "seed " + std::to_string(team.Rank) + " is given twice in " +
              regions_[static_cast<std::size_t>(region)] + ": on line " +
              std::to_string(seed_line) + " and here");
      return;
    }
    // The seed is claimed even when the name or a number failed, so a later row with the same seed
    // is still caught as a duplicate.
    seed_line = line;
    if (!ok) return;
    // The name is cut to the record's 18 bytes, and the warning shows the cut name.
    if (name.size() > static_cast<std::size_t>(kNameCapacity)) {
      name.resize(kNameCapacity);
      Add(line, TSeverity::Warning,
          "the name has more than 18 characters; cut to " + Quoted(Utf8OfBytes(name)));
    }
    SetName(team, name);
    if (const std::string outside = OutsideEntryRanges(team); !outside.empty()) {
      Add(line, TSeverity::Warning, "outside what the window's entry accepts: " + outside);
    }
    // place is the seed's index in kRound1SeedOrder, its slot within the region's block of 16.
    const auto place =
        static_cast<int>(std::find(kRound1SeedOrder.begin(), kRound1SeedOrder.end(), team.Rank) -
                         kRound1SeedOrder.begin());
    // Region r fills indexes r*16 to r*16+15: place 0 of region 2 lands at 32.
    result_.Teams[static_cast<std::size_t>(region * kSeeds + place)] = team;
  }

  void CheckRegionCounts(std::int64_t header_line) {
    // A team of an unknown region would make the count of its own region
    // look wrong too: that error is enough.
    if (unknown_region_) return;
    for (int r = 0; r < kRegions; ++r) {
      const TRegionTeams& teams = region_teams_[static_cast<std::size_t>(r)];
      if (teams.Count == kSeeds) continue;
      std::string message = regions_[static_cast<std::size_t>(r)] + " has " +
                            std::to_string(teams.Count) + (teams.Count == 1 ? " team" : " teams") +
                            ", not 16";
      std::string missing;
      // The loop runs only while the count is short of 16; with more teams than that, no seed is
      // listed. Example: 15 teams without seed 9 give "...has 15 teams, not 16; no team of seed
      // 9".
      for (int seed = 1; seed <= kSeeds && teams.Count < kSeeds; ++seed) {
        if (teams.SeedLine[static_cast<std::size_t>(seed)] == 0) {
          missing += (missing.empty() ? "" : ", ") + std::to_string(seed);
        }
      }
      if (!missing.empty() && teams.Count > 0) message += "; no team of seed " + missing;
      // A region with no rows has no line of its own, so its error goes on the header line.
      Add(teams.Count == 0 ? header_line : teams.FirstLine, TSeverity::Error, message);
    }
  }

  TFieldImport Finish() {
    std::stable_sort(
        result_.Findings.begin(), result_.Findings.end(),
        [](const TImportFinding& a, const TImportFinding& b) { return a.Line < b.Line; });
    // result_ is moved out, so Finish is the importer's last call.
    return std::move(result_);
  }

  const std::vector<std::string>& regions_;
  const TCsvRecords& records_;
  bool utf8_ = false;
  bool unknown_region_ = false;
  // -1 means no header has matched the column yet.
  std::array<int, kColumns> columns_{-1, -1, -1, -1, -1};
  std::array<TRegionTeams, kRegions> region_teams_{};
  TFieldImport result_;
};

}  // namespace

// Regions 1..4 in RegionName's order: South, East, West, Mid West.
std::vector<std::string> DefaultRegionOrder() {
  std::vector<std::string> order;
  for (int region = 1; region <= kRegions; ++region) order.emplace_back(RegionName(region));
  return order;
}

std::string ParseRegionOrder(std::string_view text, std::vector<std::string>& order) {
  std::vector<std::string> names;
  for (;;) {
    const std::size_t comma = text.find(',');
    // The text is split at every comma. A text without commas gives one name, and "a,,b,c" gives
    // an empty second name, which the check below refuses.
    names.emplace_back(Trimmed(text.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  // Example: "South,East,West" gives 3 names and is refused.
  if (names.size() != kRegions) {
    return "four region names are needed, separated by commas; " + std::to_string(names.size()) +
           (names.size() == 1 ? " was given" : " were given");
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Names are compared by key, so a blank name is empty, and "Mid West" and "midwest" count as
    // the same region.
    if (RegionKey(names[i]).empty()) return "region " + std::to_string(i + 1) + " has no name";
    for (std::size_t j = 0; j < i; ++j) {
      if (RegionKey(names[j]) == RegionKey(names[i])) {
        return Quoted(names[j]) + " and " + Quoted(names[i]) + " are the same region";
      }
    }
  }
  // order changes only on success, which returns the empty text; on an error it keeps its old
  // contents.
  order = std::move(names);
  return "";
}

TFieldImport ImportField(const TCsvRecords& csv, const std::vector<std::string>& regions) {
  return TFieldImporter(csv, regions).Run();
}

TFieldImport ImportField(std::string_view csv, const std::vector<std::string>& regions) {
  return ImportField(SplitCsv(csv), regions);
}

// One line per team in array order: name, seed, wins, losses, then a trailing comma and CR LF, as
// in "Ash,1,30,3,".
std::string TeamLines(const std::array<TTeam, kTeamCount>& teams) {
  std::string text;
  for (const TTeam& team : teams) {
    text.append(NameOf(team));
    text += ',' + std::to_string(team.Rank) + ',' + std::to_string(team.Wins) + ',' +
            std::to_string(team.Losses) + ",\r\n";
  }
  return text;
}

}  // namespace quintrel
