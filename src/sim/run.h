// The tournament run: every undecided game in schedule order, each winner
// copied into its slot of the next table.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/tables.h"

namespace quintrel {

// Told what a Run shows. The window turns the reports into box texts; the
// command-line tool records them.
class TRunObserver {
 public:
  virtual ~TRunObserver() = default;
  // The Run's reload read the bracket file: Teams, Last32 and Last16 now hold
  // it. Raised before the first game; never when the file was not opened.
  virtual void BracketReloaded() {}
  // "Slot (table, slot) now shows this name", each time a game fills a result
  // slot. The name views CurrentTeam and is valid only during the call.
  virtual void SlotShown(TTableId table, int slot, std::string_view name) = 0;
};

// Takes no notice of anything (benchmarks, and callers that read the tables
// afterwards).
class TNullObserver final : public TRunObserver {
 public:
  void SlotShown(TTableId, int, std::string_view) override {}
};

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

// The games of a Run after the reload: the four regions, the two semifinals and
// the final. An error of the game model (a floating-point error, a game that
// cannot be decided) ends it at that game, earlier slots and reports standing.
void PlayAllGames(TRunObserver& observer);

}  // namespace quintrel
