// The tournament as a whole: one Run as the window's "Run" button performs
// it, and all seven tables taken aside as one value and put back.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "data/tables.h"
#include "sim/bracket_shape.h"
#include "sim/run.h"
#include "storage/bracket_file.h"

namespace quintrel {

// Teams, Last32, Last16, Last8, FinalFour, Finalists and Champion, every byte,
// one table after the other in kAllTables order. A value-initialised snapshot
// holds the tables as at start-up (all zero).
struct TTablesSnapshot {
  static constexpr int kSlots = kFlatSlots;
  std::array<TTeam, kSlots> Slots;

  // The records of one table in slot order (slot k at index k - 1).
  std::span<const TTeam> Records(TTableId table) const;
  std::span<TTeam> Records(TTableId table);

  // Byte equality of all seven tables.
  bool operator==(const TTablesSnapshot& other) const;
};

static_assert(sizeof(TTablesSnapshot) == TTablesSnapshot::kSlots * sizeof(TTeam));

// A copy of all seven tables as they stand. The scratch cells are not taken.
TTablesSnapshot CaptureTables();

// Overwrites all seven tables with the snapshot; the scratch cells
// (CurrentTeam, TeamA, TeamB, LineText) are left as they are.
void RestoreTables(const TTablesSnapshot& snapshot);

// Takes the seven tables and the loader's scratch cells (CurrentTeam,
// LineText) aside when made, and puts them back when it goes out of scope,
// however the work in between ends: for reading a bracket file without
// changing what the window or the next Run sees.
class TScopedTables {
 public:
  TScopedTables() : tables_(CaptureTables()), current_(CurrentTeam), line_(LineText) {}
  ~TScopedTables() {
    RestoreTables(tables_);
    CurrentTeam = current_;
    LineText = line_;
  }
  TScopedTables(const TScopedTables&) = delete;
  TScopedTables& operator=(const TScopedTables&) = delete;

 private:
  TTablesSnapshot tables_;
  TTeam current_;
  TLineText line_;
};

// Where a Run reloads the field from: a bracket file, or tables taken aside
// once (so that many Runs of one field need not read the disk each time).
struct TBracketSource {
  std::string Path = kBracketFileName;  // brackets.txt in the current folder
  // When set, a file that cannot be opened ends the Run before its games (the
  // command-line tool for a file named on its command line). Otherwise the
  // games are played on the standing tables, as the window does.
  bool MustOpen = false;
  // When set, the reload is RestoreTables(*Tables) instead of reading Path; it
  // always succeeds. The snapshot must outlive the call.
  const TTablesSnapshot* Tables = nullptr;
};

enum class TRunEnd {
  Played,            // every undecided game was played
  BracketNotOpened,  // only with MustOpen: no game was played
};

// One whole Run: ApplySeedText(seed_text), then the reload: RestoreTables
// from source.Tables when set, else LoadBracketFrom(source.Path). When the
// reload succeeded the observer is told BracketReloaded; when the file could
// not be opened the tables stand as they were (and with MustOpen the Run ends
// here). Then every undecided game (PlayAllGames), each filled slot reported
// to the observer. Errors propagate and leave everything as done up to then: a
// read error of the bracket file (the input/output error, with the seed's
// draws made and the tables as the loader left them, no game played) or the
// game model's error of a game (earlier slots and reports standing).
TRunEnd PlayRun(std::string_view seed_text, const TBracketSource& source, TRunObserver& observer);

}  // namespace quintrel
