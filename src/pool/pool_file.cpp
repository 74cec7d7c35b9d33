/*
 * Reads and writes a pool kept in one CSV file, each line led by an entry's name. EntriesOfRecords
 * groups the records by that name, strips it, and hands each group to EntryOfRecords as if it were
 * an entry file's lines, keeping the original line numbers. ReadPoolEntries joins entry files and
 * pool files in one list, and CheckEntryNames rejects a pool-file entry whose name was seen
 * before. PoolFileCsv does the reverse by leading each line of EntryCsv with the entry's name.
 */
#include "pool/pool_file.h"

#include <unordered_map>

#include "odds/odds_csv.h"
#include "pool/entry_file.h"
#include "storage/csv_file.h"

namespace quintrel {

namespace {

constexpr char kPoolColumns[] = "entry,table,slot,team_name";

// The lines of one entry, as an entry file's records (the name dropped).
struct TEntryLines {
  std::string Name;
  std::int64_t Line = 0;
  std::vector<TCsvRecord> Records;
};

std::string About(const std::string& name) { return "entry \"" + name + "\": "; }

std::vector<TNamedEntry> EntriesOfRecords(const std::vector<TCsvRecord>& records,
                                          const std::string& name, const TOddsField& field) {
  std::vector<TEntryLines> groups;
  std::unordered_map<std::string, std::size_t> group_of;
  for (const TCsvRecord& record : records) {
    // Only the very first record can be a header, and only when the header key of its first field
    // is "entry".
    if (&record == &records.front() && CsvHeaderKey(record.Fields[0]) == "entry") continue;
    const std::string entry(CsvValue(record, 0));
    if (entry.empty()) {
      throw CsvLineError(name, record.Line,
                         "no entry name (the first column names the line's entry)");
    }
    if (record.Fields.size() < 4) {
      throw CsvLineError(name, record.Line, About(entry) + "expected " + kPoolColumns);
    }
    // group_of maps a name to its index in groups, so entries keep first-appearance order however
    // their lines are scattered; a group's Line is that of its first record.
    const auto [at, added] = group_of.try_emplace(entry, groups.size());
    if (added) groups.push_back({entry, record.Line, {}});
    // The fields after the name keep the record's line number, so EntryOfRecords' messages point
    // into the pool file.
    groups[at->second].Records.push_back(
        {record.Line, std::vector<std::string>(record.Fields.begin() + 1, record.Fields.end())});
  }
  if (groups.empty()) {
    throw CsvLineError(name, 0,
                       std::string("no entries (") + kPoolColumns + ", 63 lines for each entry)");
  }
  std::vector<TNamedEntry> entries;
  for (const TEntryLines& group : groups) {
    entries.push_back({group.Name, name, group.Line,
                       EntryOfRecords(group.Records, name, About(group.Name), field)});
  }
  return entries;
}

}  // namespace

std::vector<TNamedEntry> ParsePoolFile(std::string_view text, const std::string& name,
                                       const TOddsField& field) {
  return EntriesOfRecords(SplitCsvOrRaise(text, name), name, field);
}

std::vector<TNamedEntry> ReadPoolFile(const std::string& path, const TOddsField& field) {
  return EntriesOfRecords(LoadCsvFile(path), path, field);
}

void CheckEntryNames(std::span<const TNamedEntry> entries) {
  // The keys view the entries' own names, so they stay valid only while the span does.
  std::unordered_map<std::string_view, const TNamedEntry*> first_of;
  for (const TNamedEntry& entry : entries) {
    const auto [at, added] = first_of.try_emplace(entry.Name, &entry);
    // A repeat is an error only for a pool-file entry (Line above 0); an entry file repeating any
    // earlier name passes.
    if (added || entry.Line == 0) continue;
    const TNamedEntry& first = *at->second;
    throw CsvLineError(entry.File, entry.Line,
                       About(entry.Name) + "named again (first in " +
                           (first.Line == 0 ? "the entry file " + first.File
                                            : first.File + ":" + std::to_string(first.Line)) +
                           ")");
  }
}

std::vector<TNamedEntry> ReadPoolEntries(std::span<const std::string> entry_files,
                                         std::span<const std::string> pool_files,
                                         const TOddsField& field) {
  std::vector<TNamedEntry> entries;
  for (const std::string& path : entry_files) {
    entries.push_back({path, path, 0, ReadEntryFile(path, field)});
  }
  for (const std::string& path : pool_files) {
    for (TNamedEntry& entry : ReadPoolFile(path, field)) entries.push_back(std::move(entry));
  }
  CheckEntryNames(entries);
  return entries;
}

std::string PoolFileCsv(const TOddsField& field, std::span<const TNamedEntry> entries,
                        const TSlotChances& chances, const TScoring& scoring,
                        std::string_view model) {
  std::string csv = std::string("entry,") + kEntryCsvHeader + '\n';
  for (const TNamedEntry& entry : entries) {
    const std::string lines = EntryCsv(field, entry.Entry, chances, scoring, model);
    const std::string name = CsvField(entry.Name) + ',';
    // Every line of the entry's own CSV but its header, led by the name.
    for (std::size_t start = lines.find('\n') + 1; start < lines.size();) {
      // Each line is copied through its newline, so end is one past it and the next line starts
      // there.
      const std::size_t end = lines.find('\n', start) + 1;
      csv += name;
      csv.append(lines, start, end - start);
      start = end;
    }
  }
  return csv;
}

}  // namespace quintrel
