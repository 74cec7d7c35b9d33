#include "sim/tournament.h"

#include <cstring>

#include "sim/seed_text.h"

namespace quintrel {

std::span<const TTeam> TTablesSnapshot::Records(TTableId table) const {
  switch (table) {
    case TTableId::Teams: return Teams.Slot;
    case TTableId::Last32: return Last32.Slot;
    case TTableId::Last16: return Last16.Slot;
    case TTableId::Last8: return Last8.Slot;
    case TTableId::FinalFour: return FinalFour.Slot;
    case TTableId::Finalists: return Finalists.Slot;
    case TTableId::Champion: return Champion.Slot;
  }
  return {};
}

// TTeam is 32 bytes without padding, so the tables compare as bytes.
bool TTablesSnapshot::operator==(const TTablesSnapshot& other) const {
  return std::memcmp(this, &other, sizeof *this) == 0;
}

TTablesSnapshot CaptureTables() {
  return {Teams, Last32, Last16, Last8, FinalFour, Finalists, Champion};
}

void RestoreTables(const TTablesSnapshot& snapshot) {
  Teams = snapshot.Teams;
  Last32 = snapshot.Last32;
  Last16 = snapshot.Last16;
  Last8 = snapshot.Last8;
  FinalFour = snapshot.FinalFour;
  Finalists = snapshot.Finalists;
  Champion = snapshot.Champion;
}

TRunEnd PlayRun(std::string_view seed_text, const TBracketSource& source, TRunObserver& observer) {
  ApplySeedText(seed_text);
  bool opened = true;
  if (source.Tables != nullptr) {
    RestoreTables(*source.Tables);
  } else {
    LoadBracketFrom(source.Path, opened);
  }
  if (opened) {
    observer.BracketReloaded();
  } else if (source.MustOpen) {
    return TRunEnd::BracketNotOpened;
  }
  PlayAllGames(observer);
  return TRunEnd::Played;
}

}  // namespace quintrel
