// Every game of a full Run as the slot its winner fills, in the order played,
// written out by hand from the schedule tables (not derived from the bracket
// rule the Run uses).
#pragma once

#include <ostream>

#include "data/tables.h"

namespace quintrel::testing {

struct TSlotRef {
  TTableId Table;
  int Slot;

  friend bool operator==(const TSlotRef&, const TSlotRef&) = default;
};

inline void PrintTo(const TSlotRef& s, std::ostream* os) {
  *os << TableName(s.Table) << " " << s.Slot;
}

inline constexpr TTableId L32 = TTableId::Last32;
inline constexpr TTableId L16 = TTableId::Last16;
inline constexpr TTableId L8 = TTableId::Last8;
inline constexpr TTableId F4 = TTableId::FinalFour;

// clang-format off
inline constexpr TSlotRef kScheduleOrder[63] = {
    // South
    {L32, 1}, {L32, 2}, {L32, 3}, {L32, 4}, {L32, 5}, {L32, 6}, {L32, 7}, {L32, 8},
    {L16, 1}, {L16, 2}, {L16, 3}, {L16, 4},
    {L8, 1}, {L8, 2},
    {F4, 1},
    // East
    {L32, 9}, {L32, 10}, {L32, 11}, {L32, 12}, {L32, 13}, {L32, 14}, {L32, 15}, {L32, 16},
    {L16, 5}, {L16, 6}, {L16, 7}, {L16, 8},
    {L8, 3}, {L8, 4},
    {F4, 2},
    // West
    {L32, 17}, {L32, 18}, {L32, 19}, {L32, 20}, {L32, 21}, {L32, 22}, {L32, 23}, {L32, 24},
    {L16, 9}, {L16, 10}, {L16, 11}, {L16, 12},
    {L8, 5}, {L8, 6},
    {F4, 3},
    // Mid West
    {L32, 25}, {L32, 26}, {L32, 27}, {L32, 28}, {L32, 29}, {L32, 30}, {L32, 31}, {L32, 32},
    {L16, 13}, {L16, 14}, {L16, 15}, {L16, 16},
    {L8, 7}, {L8, 8},
    {F4, 4},
    // Semifinals and final
    {TTableId::Finalists, 1}, {TTableId::Finalists, 2}, {TTableId::Champion, 1},
};
// clang-format on

}  // namespace quintrel::testing
