// The tournament tables and scratch cells. Each exists exactly once, starts
// zeroed and lives for the whole process; slots are numbered from 1.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "data/team.h"

namespace quintrel {

template <int N>
struct TTable {
  static constexpr int kSlots = N;
  TTeam Slot[N];

  // Slot k, counted from 1.
  TTeam& operator[](int k) { return Slot[k - 1]; }
  const TTeam& operator[](int k) const { return Slot[k - 1]; }
};

inline constexpr int kTeamCount = 64;
inline constexpr int kLineCapacity = 30;
inline constexpr int kBracketPositions = 112;
inline constexpr int kRegionCount = 4;

extern TTable<64> Teams;     // the field: South 1-16, East 17-32, West 33-48, Mid West 49-64
extern TTable<32> Last32;    // winners of round 1
extern TTable<16> Last16;    // winners of round 2
extern TTable<8> Last8;      // winners of round 3
extern TTable<4> FinalFour;  // winners of round 4, one per region in region order
extern TTable<2> Finalists;  // winners of round 5
extern TTable<1> Champion;   // winner of round 6

// The one line being formatted for the bracket file: a length-prefixed string
// that keeps at most 30 characters.
struct TLineText {
  std::uint8_t Length;
  char Chars[kLineCapacity];

  std::string_view View() const { return {Chars, Length}; }
  void Assign(std::string_view text);  // keeps the first 30 characters
};

extern TTeam CurrentTeam;  // the record in transit between a table and the outside
extern TTeam TeamA;        // first contestant of the game being played
extern TTeam TeamB;        // second contestant of the game being played
extern TLineText LineText;
extern bool EntryValid;  // every entry box read so far in this pass held a valid value

// Which table a slot lives in; used to name slots outside the data module.
enum class TTableId { Teams, Last32, Last16, Last8, FinalFour, Finalists, Champion };

inline constexpr TTableId kAllTables[] = {
    TTableId::Teams,     TTableId::Last32,    TTableId::Last16,  TTableId::Last8,
    TTableId::FinalFour, TTableId::Finalists, TTableId::Champion};

std::string_view TableName(TTableId table);  // "Teams", "Last32", ... "Champion"
int TableSlots(TTableId table);              // 64, 32, 16, 8, 4, 2, 1
std::span<TTeam> TableRecords(TTableId table);

// Sets all 32 bytes of CurrentTeam to zero.
void ClearTeam();

// Zeroes every byte of Last32, Last16, Last8, FinalFour, Finalists and Champion.
// Teams and the scratch cells are left as they are.
void ClearRounds();

// The data module's start-up step: seeds the random source from the clock,
// zeroes Teams, then ClearRounds.
void StartData();

// The record at bracket position 1..112 (Teams 1-64, Last32 65-96, Last16
// 97-112); nullptr for any other position.
TTeam* BracketRecord(int position);

}  // namespace quintrel
