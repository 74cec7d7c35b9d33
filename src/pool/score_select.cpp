// Which level's code scores: the widest that runs (data/instruction_set.h).
#include <cstring>

#include "pool/score_table.h"

namespace quintrel {

void ScoreEntriesWith(TIsa isa, const TScoreTable& table, const TPickBytes& outcome,
                      std::int64_t* scores) {
  // The view points into the table's vectors, so the table must stay alive and unchanged through
  // the call.
  const TScoreView view{table.Entries, table.Terms, table.Weights.data(), table.Picks.data(),
                        table.Masks.data()};
  // The AVX cases exist only where QUINTREL_X86_ISAS is defined; elsewhere every level falls
  // through to the portable scorer.
  switch (isa) {
#if defined(QUINTREL_X86_ISAS)
    case TIsa::Avx2: ScoreEntriesAvx2(view, outcome, scores); break;
    case TIsa::Avx512: ScoreEntriesAvx512(view, outcome, scores); break;
#endif
    default: ScoreEntriesPortable(view, outcome, scores); break;
  }
  if (!table.Upset) return;
  // The bonuses of the tournament's games, then each entry's correct picks'.
  const auto bonus = UpsetBonuses(table.Ranks, outcome);
  // Upset bonuses are added after the base scores, pick by pick, and only where the entry's byte
  // matches the tournament's.
  for (int e = 0; e < table.Entries; ++e) {
    const TPickBytes& picks = table.Picks[static_cast<std::size_t>(e)];
    for (int pick = 0; pick < kPicks; ++pick) {
      if (picks.Byte[pick] == outcome.Byte[pick]) scores[e] += bonus[pick];
    }
  }
}

void ScoreEntries(const TScoreTable& table, const TPickBytes& outcome, std::int64_t* scores) {
  ScoreEntriesWith(WidestIsa(), table, outcome, scores);
}

TPickBytes OccupantBytes(const TKernelOutcome& outcome) {
  TPickBytes occupants;
  std::memcpy(occupants.Byte, outcome.Origin, kResultSlots);
  // The last byte is set to kNoPick rather than left unset, so the 64-byte compares in the scorers
  // read a defined value.
  occupants.Byte[63] = kNoPick;
  return occupants;
}

}  // namespace quintrel
