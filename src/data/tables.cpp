/*
 * Defines the single instances of the tournament tables and scratch cells, and the operations that
 * name, size, find and clear them. TableRecords is the one switch from a table id to its storage,
 * and TableSlots counts the span it returns. StartData seeds the random source before zeroing
 * every table. BracketRecord maps a flat numbering of positions onto the first three tables.
 */
#include "data/tables.h"

#include <algorithm>
#include <cstring>

#include "data/random.h"

namespace quintrel {

TTable<64> Teams;
TTable<32> Last32;
TTable<16> Last16;
TTable<8> Last8;
TTable<4> FinalFour;
TTable<2> Finalists;
TTable<1> Champion;

TTeam CurrentTeam;
TTeam TeamA;
TTeam TeamB;
TLineText LineText;
bool EntryValid;

void TLineText::Assign(std::string_view text) {
  // A longer text is cut to 30 characters; Chars bytes past the new length keep their old
  // contents.
  const std::size_t length = std::min<std::size_t>(text.size(), kLineCapacity);
  std::memcpy(Chars, text.data(), length);
  Length = static_cast<std::uint8_t>(length);
}

std::string_view TableName(TTableId table) {
  switch (table) {
    case TTableId::Teams: return "Teams";
    case TTableId::Last32: return "Last32";
    case TTableId::Last16: return "Last16";
    case TTableId::Last8: return "Last8";
    case TTableId::FinalFour: return "FinalFour";
    case TTableId::Finalists: return "Finalists";
    case TTableId::Champion: return "Champion";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

// Counting the span ties the number to the table's declared size, so Teams gives 64.
int TableSlots(TTableId table) { return static_cast<int>(TableRecords(table).size()); }

std::span<TTeam> TableRecords(TTableId table) {
  switch (table) {
    case TTableId::Teams: return Teams.Slot;
    case TTableId::Last32: return Last32.Slot;
    case TTableId::Last16: return Last16.Slot;
    case TTableId::Last8: return Last8.Slot;
    case TTableId::FinalFour: return FinalFour.Slot;
    case TTableId::Finalists: return Finalists.Slot;
    case TTableId::Champion: return Champion.Slot;
  }
  // An id outside the enumerators yields an empty span, so TableSlots then gives 0.
  return {};
}

void ClearTeam() { std::memset(&CurrentTeam, 0, sizeof CurrentTeam); }

void ClearRounds() {
  // sizeof each Slot array covers all of its records: Last32 is 32 * 32 = 1024 bytes.
  std::memset(Last32.Slot, 0, sizeof Last32.Slot);
  std::memset(Last16.Slot, 0, sizeof Last16.Slot);
  std::memset(Last8.Slot, 0, sizeof Last8.Slot);
  std::memset(FinalFour.Slot, 0, sizeof FinalFour.Slot);
  std::memset(Finalists.Slot, 0, sizeof Finalists.Slot);
  std::memset(Champion.Slot, 0, sizeof Champion.Slot);
}

void StartData() {
  SeedFromClock();
  std::memset(Teams.Slot, 0, sizeof Teams.Slot);
  ClearRounds();
}

TTeam* BracketRecord(int position) {
  // Each table's range follows the one before: position 65 is Last32 slot 1, and 112 is Last16
  // slot 16.
  if (position >= 1 && position <= 64) return &Teams[position];
  if (position >= 65 && position <= 96) return &Last32[position - 64];
  if (position >= 97 && position <= 112) return &Last16[position - 96];
  return nullptr;
}

}  // namespace quintrel
