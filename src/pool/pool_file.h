// A whole pool in one file: CSV, `entry,table,slot,team_name` per line, the
// 63 lines of each entry under the entry's name, further columns ignored, so
// that the file PoolFileCsv writes reads back as the same entries. An entry's
// lines need not stand together: a pool kept in a spreadsheet sorted by slot
// reads as well as one sorted by entry.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pool/best_bracket.h"
#include "pool/entry.h"
#include "pool/scoring.h"
#include "sim/odds_field.h"

namespace quintrel {

// An entry with the name a pool shows it by: the first column of a pool
// file, or an entry file's path as typed.
struct TNamedEntry {
  std::string Name;
  std::string File;       // the file it was read from
  std::int64_t Line = 0;  // its first line in a pool file; 0 for an entry file
  TEntry Entry;
};

// Reads the entries of a pool file from CSV text (SplitCsv), named `name` in
// messages, in the order their names first appear. A first record whose
// first field is `entry` is a header. The name is the first field without
// spaces and tabs at either end, compared byte for byte; the rest of each
// record is an entry file's line, and each entry's lines are read and
// checked as ParseEntry reads one file's. Any problem raises an input error
// (TError, kErrInvalidNumericInput): "<name>:<line>: entry \"<entry>\":
// <problem>" for a problem of ParseEntry's (without the line for a missing
// slot, "picked again" naming the line of the first pick), "<name>:<line>:
// <problem>" for text that is not CSV, a record of fewer than four fields or
// an empty entry name, and "<name>: no entries" for a file without one.
std::vector<TNamedEntry> ParsePoolFile(std::string_view text, const std::string& name,
                                       const TOddsField& field);

// ParsePoolFile of the file at path, read by LoadCsvFile and named by path.
// A file that cannot be read raises an input/output error "<path>: cannot
// read: <reason>".
std::vector<TNamedEntry> ReadPoolFile(const std::string& path, const TOddsField& field);

// Raises an input error for the first entry, in order, of a pool file
// (Line > 0) whose name an earlier entry has: "<file>:<line>: entry
// \"<name>\": named again (first in <where>)", <where> the earlier one's
// "<file>:<line>" or "the entry file <path>". Entry files among themselves
// may repeat: the same file twice is the same bracket entered twice.
void CheckEntryNames(std::span<const TNamedEntry> entries);

// The entries of a pool: the entry files (ReadEntryFile, each named by its
// path as typed), then the entries of each pool file (ReadPoolFile) in the
// order given, their names checked by CheckEntryNames. Raises the first
// error of those, in that order; at least one file must be given or the
// pool is empty.
std::vector<TNamedEntry> ReadPoolEntries(std::span<const std::string> entry_files,
                                         std::span<const std::string> pool_files,
                                         const TOddsField& field);

// The entries as one pool file: a header, then each entry's 63 lines as
// EntryCsv writes them (the same columns and figures), each led by its name
// (quoted when it must be). Cannot fail.
std::string PoolFileCsv(const TOddsField& field, std::span<const TNamedEntry> entries,
                        const TSlotChances& chances, const TScoring& scoring,
                        std::string_view model);

}  // namespace quintrel
