// Which level's code scores: the widest that runs (data/instruction_set.h).
#include <cstring>

#include "pool/score_table.h"

namespace quintrel {

void ScoreEntriesWith(TIsa isa, const TScoreTable& table, const TPickBytes& outcome,
                      std::int64_t* scores) {
  const TScoreView view{table.Entries, table.Terms, table.Weights.data(), table.Picks.data(),
                        table.Masks.data()};
  switch (isa) {
#if defined(QUINTREL_X86_ISAS)
    case TIsa::Avx2: ScoreEntriesAvx2(view, outcome, scores); return;
    case TIsa::Avx512: ScoreEntriesAvx512(view, outcome, scores); return;
#endif
    default: ScoreEntriesPortable(view, outcome, scores); return;
  }
}

void ScoreEntries(const TScoreTable& table, const TPickBytes& outcome, std::int64_t* scores) {
  ScoreEntriesWith(WidestIsa(), table, outcome, scores);
}

TPickBytes OccupantBytes(const TKernelOutcome& outcome) {
  TPickBytes occupants;
  std::memcpy(occupants.Byte, outcome.Origin, kResultSlots);
  occupants.Byte[63] = kNoPick;
  return occupants;
}

}  // namespace quintrel
