// The control map: for every slot of every table, the edit box of the window
// that shows it. Display, the Run and entry validation find boxes only here.
// Edit boxes are named "Edit<number>"; the map speaks of their numbers.
#pragma once

#include <string>
#include <string_view>

#include "data/tables.h"

namespace quintrel {

using TBoxNumber = int;

// The four boxes of a team row, in the order display writes them.
struct TRowBoxes {
  TBoxNumber Name;
  TBoxNumber Rank;
  TBoxNumber Wins;
  TBoxNumber Loss;
};

// The row boxes of Teams slot k, 1..64.
const TRowBoxes& RowBoxes(int k);

// The box of slot k of a result table: Last32 1..32, Last16 1..16, Last8 1..8,
// FinalFour 1..4, Finalists 1..2, Champion 1. Teams has no result box.
TBoxNumber ResultBox(TTableId table, int k);

// The "Random Seed" box, which belongs to no slot.
inline constexpr TBoxNumber kSeedBox = 10;

// The highest box number the window uses.
inline constexpr TBoxNumber kLastBoxNumber = 468;

// "Edit" followed by the number.
std::string BoxName(TBoxNumber number);

// The number of the box with that name, as BoxName writes it: "Edit" and a
// number 1..kLastBoxNumber in decimal without leading zeros. Any other name
// raises the layout error, naming the box and the allowed range.
TBoxNumber BoxNumberOf(std::string_view name);

}  // namespace quintrel
