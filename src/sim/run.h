// The tournament run: every undecided game in schedule order, each winner
// copied into its slot of the next table.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/tables.h"

namespace quintrel {

// Told each time the Run fills a result slot: "slot (table, slot) now shows
// this name". The window turns it into a box text; the command-line tool
// records it. The name views CurrentTeam and is valid only during the call.
class TRunObserver {
 public:
  virtual ~TRunObserver() = default;
  virtual void SlotShown(TTableId table, int slot, std::string_view name) = 0;
};

// The seed-text step of a Run: when ParseReal accepts the text, its value is
// clamped to 0..32767 and rounded halves-to-even to n, and n + 1 draws are
// discarded. A text not accepted (also one too large for a double) draws
// nothing.
void ApplySeedText(std::string_view text);

// One game each. Slot is the target slot; SlotA and SlotB the source slots of
// the first and second contestant (the loser's comes back 0). The first three
// return at once when the target slot is decided (Wins not 0): nothing drawn,
// nothing changed, nothing reported. Otherwise the winner's record is copied
// into the target slot and into CurrentTeam, rounds 1 to 5 raise the Wins of
// the target slot (not of CurrentTeam) by one, and Box is told the name. All
// three slot numbers must address records of their tables. An error of the
// game model (EndsRunAtGame) propagates with no slot or report made; draws are
// made only by a game stopped as undecidable after its trials.
void AdvanceToLast32(std::int32_t Slot, std::int32_t& SlotA, std::int32_t& SlotB,
                     TRunObserver& Box);
void AdvanceToLast16(std::int32_t Slot, std::int32_t& SlotA, std::int32_t& SlotB,
                     TRunObserver& Box);
void AdvanceToLast8(std::int32_t Slot, std::int32_t& SlotA, std::int32_t& SlotB, TRunObserver& Box);
void AdvanceToFinalFour(std::int32_t Slot, std::int32_t& SlotA, std::int32_t& SlotB,
                        TRunObserver& Box);
void AdvanceToFinalists(std::int32_t Slot, std::int32_t& SlotA, std::int32_t& SlotB,
                        TRunObserver& Box);
void AdvanceToChampion(std::int32_t& SlotA, std::int32_t& SlotB, TRunObserver& Box);

// A region's 15 games in schedule order.
void PlaySouth(TRunObserver& observer);
void PlayEast(TRunObserver& observer);
void PlayWest(TRunObserver& observer);
void PlayMidWest(TRunObserver& observer);

// The games of a Run after the reload: the four regions, the two semifinals and
// the final. An error of the game model (a floating-point error, a game that
// cannot be decided) ends it at that game, earlier slots and reports standing.
void PlayAllGames(TRunObserver& observer);

}  // namespace quintrel
