/*
 * Lays the seven tables end to end in one snapshot array, copies them between the snapshot and the
 * global tables, and drives one Run. The Run applies the seed text, reloads the field, tells the
 * observer, then plays every undecided game.
 */
#include "sim/tournament.h"

#include <algorithm>
#include <cstring>

#include "sim/seed_text.h"

namespace quintrel {

namespace {

// Where a table starts in the snapshot: after every table before it.
std::size_t FirstIndex(TTableId table) {
  // Sums the slot counts of the tables listed before this one, so Teams starts at 0 and Last32 at
  // 64.
  std::size_t first = 0;
  for (const TTableId earlier : kAllTables) {
    if (earlier == table) break;
    first += static_cast<std::size_t>(TableSlots(earlier));
  }
  return first;
}

}  // namespace

std::span<const TTeam> TTablesSnapshot::Records(TTableId table) const {
  return std::span<const TTeam>(Slots).subspan(FirstIndex(table),
                                               static_cast<std::size_t>(TableSlots(table)));
}

std::span<TTeam> TTablesSnapshot::Records(TTableId table) {
  return std::span<TTeam>(Slots).subspan(FirstIndex(table),
                                         static_cast<std::size_t>(TableSlots(table)));
}

// TTeam is 32 bytes without padding, so the tables compare as bytes.
bool TTablesSnapshot::operator==(const TTablesSnapshot& other) const {
  return std::memcmp(Slots.data(), other.Slots.data(), sizeof Slots) == 0;
}

TTablesSnapshot CaptureTables() {
  TTablesSnapshot snapshot;
  for (const TTableId table : kAllTables) {
    std::ranges::copy(TableRecords(table), snapshot.Records(table).begin());
  }
  return snapshot;
}

void RestoreTables(const TTablesSnapshot& snapshot) {
  for (const TTableId table : kAllTables) {
    std::ranges::copy(snapshot.Records(table), TableRecords(table).begin());
  }
}

TRunEnd PlayRun(std::string_view seed_text, const TBracketSource& source, TRunObserver& observer) {
  // The seed's draws come before the reload, so they are made even when the Run ends with
  // BracketNotOpened.
  ApplySeedText(seed_text);
  // Starts true so that a snapshot reload, which cannot fail, counts as opened and is reported.
  bool opened = true;
  if (source.Tables != nullptr) {
    RestoreTables(*source.Tables);
  } else {
    LoadBracketFrom(source.Path, opened);
  }
  // Without MustOpen, a file that could not be opened still lets the games run on the standing
  // tables.
  if (opened) {
    observer.BracketReloaded();
  } else if (source.MustOpen) {
    return TRunEnd::BracketNotOpened;
  }
  PlayAllGames(observer);
  return TRunEnd::Played;
}

}  // namespace quintrel
