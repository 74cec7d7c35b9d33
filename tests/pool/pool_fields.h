// Fields for the pool tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pool/entry.h"
#include "sim/odds_field.h"

namespace quintrel::testing {

// The made-up field of FillField with every Last8 slot decided for the
// first team of its eight (Wins raised by three, as after three wins): only
// the Final Four, the final two and the champion are left to play above
// them, so the best picks there can be worked out by hand.
TOddsField EightLeftField();

// The entry that picks the lowest origin of every slot (the first team of
// each game wins all the way).
TEntry TopEntry();

// The made-up field of FillField after two results, with the results
// applied: origin 0 (T01) reaches Last16 (its Last32 game too), origin 5
// (T06) wins its Last32 game over origin 4. Against TopEntry: Last32 slot 1
// and Last16 slot 1 right (origin 0), Last32 slot 3 wrong (origin 5 won),
// Last16 slot 2 dead (origin 4 is out), every other pick open.
TOddsField TwoResultsField();

// The sample bracket with the decided slots of AddDecidedSlots.
TOddsField SampleFieldWithDecidedSlots();

// The first origin that can be champion but is neither of the entry's
// finalists: a champion pick that breaks the entry; -1 when there is none.
int OtherChampion(const TOddsField& field, const TEntry& entry);

// One edit of a file's lines, for the tables of a reader's mistakes: line
// Line (from 1) replaced by Text, or dropped when Text is empty; Expected is
// what the reader's message must begin with.
struct TLineEdit {
  int Line;
  std::string Text;
  std::string Expected;
};

// The lines with the edit made, each ended by `ending`.
std::string EditedText(const std::vector<std::string>& lines, const TLineEdit& edit,
                       std::string_view ending);

// Entry e's place among the entries' scores in one tournament, counted
// directly: the entries scoring more stand above it, and it shares with those
// tied the payouts of the places they cover (payouts[0] to first place).
struct TPlaceShare {
  long Tied = 1;       // entries with its score, itself included
  bool First = false;  // none scores more
  double Paid = 0;     // its part of the payouts
};
TPlaceShare PlaceShare(const std::vector<std::int64_t>& scores, std::size_t e,
                       const std::vector<double>& payouts);

}  // namespace quintrel::testing
