// The AVX-512 kernel: 16 tournaments per vector, each lane one tournament,
// three vectors in flight so that their dependency chains overlap (the chain
// from a trial's draws through its thresholds to the next trial is long; with
// two vectors the kernel ran about a fifth slower).
// Within a block of games every lane plays its own next game as soon as its
// game is decided; lanes that finished the block wait (masked) for the rest.
// Compiled with -mavx512f; reached only through SimKernel, after the processor
// was checked. It calls no inline function shared with other files (the
// linker could keep this file's AVX-512 copy for the whole program).
#include <immintrin.h>

#include <cstdint>

// GCC 12's unmasked AVX-512 intrinsics start from a deliberately undefined
// vector (__Y = __Y) and then warn about it wherever they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "odds/kernels/kernel_counts.h"
#include "data/lcg_jump.h"
#include "odds/kernels/kernel.h"

namespace quintrel {

namespace {

using TVec = __m512i;
using TMask = __mmask16;

constexpr int kLanes = 16;
constexpr int kGroups = 3;
constexpr int kBatch = kLanes * kGroups;
static_assert(kBatch <= 64, "CountGameWins takes one bit per tournament of a batch");
static_assert(kBlockGames <= 8, "a block's game indexes fit 4-bit fields of one lane");

struct TGroup {
  TVec State;
  TMask Valid;
  TVec Held[kResultSlots];  // origin per result slot
};

// Per result slot, one bit per tournament of the batch (group q's lanes at
// bits 16 q ..): set when the game went to its B side.
using TBatchWins = std::uint64_t[kResultSlots];

TVec Broadcast(std::uint32_t value) { return _mm512_set1_epi32(static_cast<int>(value)); }

TVec SourceOrigin(const TGroup& group, int flat) {
  // Teams slots hold their own origin in every tournament.
  return flat < kFirstResultSlot ? Broadcast(static_cast<std::uint32_t>(flat))
                                 : group.Held[flat - kFirstResultSlot];
}

template <int kLookup>
struct TBlockRunner {
  static constexpr int kFieldBits = kLookup == kLookupByCode32 ? 8 : 4;
  // How far a lane's codes move down when it moves on: one field (the game
  // index) for a block looked up by game, the two contestants' otherwise.
  static constexpr int kCodesShift = kLookup == kLookupByGame ? kFieldBits : 2 * kFieldBits;

  const TKernelBlock& Block;
  TVec TableA0, TableA1, TableB0, TableB1;
  TVec Jump[4], Add[4];

  explicit TBlockRunner(const TKernelBlock& block) : Block(block) {
    TableA0 = _mm512_loadu_si512(block.TableA);
    TableA1 = _mm512_loadu_si512(block.TableA + 16);
    TableB0 = _mm512_loadu_si512(block.TableB);
    TableB1 = _mm512_loadu_si512(block.TableB + 16);
    constexpr TLcgJump jumps[4] = {LcgJump(1), LcgJump(2), LcgJump(3), LcgJump(4)};
    for (int k = 0; k < 4; ++k) {
      Jump[k] = Broadcast(jumps[k].Multiplier);
      Add[k] = Broadcast(jumps[k].Increment);
    }
  }

  // Both contestants' codes of every game, game g in bits 2 g f .. 2 g f + 2 f
  // (f the field width); in a block looked up by game, the game indexes, g in
  // bits 4 g .. 4 g + 4. The lane shifts them down as it moves on.
  TVec PackCodes(const TGroup& group) const {
    if constexpr (kLookup == kLookupByGame) return Broadcast(0x76543210u);
    TVec codes = _mm512_setzero_si512();
    for (int g = 0; g < Block.Games; ++g) {
      const TVec a = _mm512_sub_epi32(SourceOrigin(group, Block.SourceA[g]),
                                      Broadcast(static_cast<std::uint32_t>(Block.BaseA[g])));
      const TVec b = _mm512_sub_epi32(SourceOrigin(group, Block.SourceB[g]),
                                      Broadcast(static_cast<std::uint32_t>(Block.BaseB[g])));
      const TVec pair = _mm512_or_si512(a, _mm512_slli_epi32(b, kFieldBits));
      codes = _mm512_or_si512(codes, _mm512_sll_epi32(pair, _mm_cvtsi32_si128(2 * kFieldBits * g)));
    }
    return codes;
  }

  void Thresholds(TVec codes, TVec& ta, TVec& tb) const {
    if constexpr (kLookup == kLookupByGame) {
      ta = _mm512_permutexvar_epi32(codes, TableA0);  // uses the low 4 bits: the game
      tb = _mm512_permutexvar_epi32(codes, TableB0);
    } else if constexpr (kLookup == kLookupByCode8) {
      ta = _mm512_permutexvar_epi32(codes, TableA0);  // uses the low 4 bits
      tb = _mm512_permutexvar_epi32(_mm512_srli_epi32(codes, kFieldBits), TableB0);
    } else {
      ta = _mm512_permutex2var_epi32(TableA0, codes, TableA1);  // uses the low 5 bits
      tb = _mm512_permutex2var_epi32(TableB0, _mm512_srli_epi32(codes, kFieldBits), TableB1);
    }
  }

  // One group's lanes while the block runs.
  struct TLanes {
    TVec State, GameBit, Codes, BWon, Ta, Tb;  // GameBit: 1 << the lane's game
    TMask Active;
  };

  // One trial of every active lane (see PlayTrial in the scalar kernel for the
  // draw order); a lane whose game is decided moves on to its next game.
  // An inactive lane (its block's games all decided) keeps its state: its r2,
  // r3 and r4 read as the state and its masks stay clear, so no pick moves it.
  [[gnu::always_inline]] inline void Step(TLanes& l) const {
    const TVec s = l.State;
    const TVec l1 = _mm512_add_epi32(_mm512_mullo_epi32(s, Jump[0]), Add[0]);
    const TVec l2 = _mm512_mask_add_epi32(s, l.Active, _mm512_mullo_epi32(s, Jump[1]), Add[1]);
    const TVec l3 = _mm512_add_epi32(_mm512_mullo_epi32(s, Jump[2]), Add[2]);
    const TVec l4 = _mm512_add_epi32(_mm512_mullo_epi32(s, Jump[3]), Add[3]);
    const TMask r2_drawn = _mm512_mask_cmple_epu32_mask(l.Active, l1, l.Ta);
    const TMask a_scores = _mm512_mask_cmpgt_epu32_mask(r2_drawn, l2, l.Tb);
    const TVec r3 = _mm512_mask_blend_epi32(r2_drawn, l2, l3);
    const TVec r4 = _mm512_mask_blend_epi32(r2_drawn, l3, l4);
    const TMask r4_drawn = _mm512_mask_cmpgt_epu32_mask(l.Active, r3, l.Ta);
    const TMask b_scores = _mm512_mask_cmple_epu32_mask(r4_drawn, r4, l.Tb);
    l.State = _mm512_mask_blend_epi32(r4_drawn, r3, r4);

    const TMask decided = static_cast<TMask>(a_scores ^ b_scores);
    const TMask b_wins = static_cast<TMask>(b_scores & decided);
    l.BWon = _mm512_mask_or_epi32(l.BWon, b_wins, l.BWon, l.GameBit);
    l.GameBit = _mm512_mask_add_epi32(l.GameBit, decided, l.GameBit, l.GameBit);
    l.Codes = _mm512_mask_srli_epi32(l.Codes, decided, l.Codes, kCodesShift);
    l.Active = _mm512_mask_cmplt_epu32_mask(l.Active, l.GameBit, Broadcast(1u << Block.Games));
    Thresholds(l.Codes, l.Ta, l.Tb);
  }

  // Steps every group, each by a constant index so that the lanes stay in
  // registers.
  template <int kGroup = 0>
  [[gnu::always_inline]] inline TMask StepAll(TLanes (&lanes)[kGroups]) const {
    Step(lanes[kGroup]);
    if constexpr (kGroup + 1 < kGroups) {
      return static_cast<TMask>(lanes[kGroup].Active | StepAll<kGroup + 1>(lanes));
    } else {
      return lanes[kGroup].Active;
    }
  }

  void Run(TGroup (&groups)[kGroups], TBatchWins& b_wins) const {
    TLanes lanes[kGroups];
    TMask any = 0;
    for (int q = 0; q < kGroups; ++q) {
      TLanes& l = lanes[q];
      l.State = groups[q].State;
      l.GameBit = Broadcast(1);
      l.BWon = _mm512_setzero_si512();
      l.Codes = PackCodes(groups[q]);
      l.Active = groups[q].Valid;
      any = static_cast<TMask>(any | l.Active);
      Thresholds(l.Codes, l.Ta, l.Tb);
    }
    while (any != 0) any = StepAll(lanes);

    TVec b_won[kGroups];
    for (int q = 0; q < kGroups; ++q) {
      groups[q].State = lanes[q].State;
      b_won[q] = lanes[q].BWon;
    }
    for (int g = 0; g < Block.Games; ++g) {
      const int k = Block.Target[g] - kFirstResultSlot;
      for (int q = 0; q < kGroups; ++q) {
        TGroup& group = groups[q];
        const TMask b_wins_here = _mm512_test_epi32_mask(b_won[q], Broadcast(1u << g));
        group.Held[k] = _mm512_mask_blend_epi32(b_wins_here, SourceOrigin(group, Block.SourceA[g]),
                                                SourceOrigin(group, Block.SourceB[g]));
        b_wins[k] |= static_cast<std::uint64_t>(b_wins_here) << (q * kLanes);
      }
    }
  }
};

TVec Fmix32(TVec x) {
  x = _mm512_xor_si512(x, _mm512_srli_epi32(x, 16));
  x = _mm512_mullo_epi32(x, Broadcast(0x85EBCA6Bu));
  x = _mm512_xor_si512(x, _mm512_srli_epi32(x, 13));
  x = _mm512_mullo_epi32(x, Broadcast(0xC2B2AE35u));
  return _mm512_xor_si512(x, _mm512_srli_epi32(x, 16));
}

void WriteOutcomes(const TGroup& group, TKernelOutcome* outcomes) {
  alignas(64) std::uint32_t lane[kLanes];
  for (int k = 0; k < kResultSlots; ++k) {
    _mm512_store_si512(lane, group.Held[k]);
    for (int i = 0; i < kLanes; ++i) {
      if (group.Valid >> i & 1) outcomes[i].Origin[k] = static_cast<std::uint8_t>(lane[i]);
    }
  }
  _mm512_store_si512(lane, group.State);
  for (int i = 0; i < kLanes; ++i) {
    if (group.Valid >> i & 1) outcomes[i].FinalState = lane[i];
  }
}

}  // namespace

void PlayTournamentsAvx512(const TKernelPlan& plan, std::uint32_t S, std::uint64_t first,
                           std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes) {
  TGroup groups[kGroups];
  for (TGroup& group : groups) {
    for (int k = 0; k < kResultSlots; ++k) {
      const int preset = plan.Preset[kFirstResultSlot + k];
      group.Held[k] = Broadcast(static_cast<std::uint32_t>(preset < 0 ? 0 : preset));
    }
  }
  const TVec lane_offsets =
      _mm512_mullo_epi32(_mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                         Broadcast(0x9E3779B9u));

  for (std::uint64_t done = 0; done < count; done += kBatch) {
    TBatchWins b_wins = {};
    std::uint64_t lanes = 0;
    for (int q = 0; q < kGroups; ++q) {
      const std::uint64_t start = done + static_cast<std::uint64_t>(q) * kLanes;
      const std::uint64_t left = start < count ? count - start : 0;
      groups[q].Valid = left >= kLanes ? TMask{0xFFFF} : static_cast<TMask>((1u << left) - 1);
      lanes |= static_cast<std::uint64_t>(groups[q].Valid) << (q * kLanes);
      const std::uint32_t base = S + static_cast<std::uint32_t>(first + start) * 0x9E3779B9u;
      groups[q].State = Fmix32(_mm512_add_epi32(Broadcast(base), lane_offsets));
    }
    for (int b = 0; b < plan.BlockCount; ++b) {
      const TKernelBlock& block = plan.Blocks[b];
      switch (block.Lookup) {
        case kLookupByGame: TBlockRunner<kLookupByGame>(block).Run(groups, b_wins); break;
        case kLookupByCode8: TBlockRunner<kLookupByCode8>(block).Run(groups, b_wins); break;
        default: TBlockRunner<kLookupByCode32>(block).Run(groups, b_wins); break;
      }
    }
    if (outcomes) {
      for (int q = 0; q < kGroups; ++q) {
        if (groups[q].Valid != 0) WriteOutcomes(groups[q], outcomes + done + q * kLanes);
      }
    }
    CountGameWins(plan, b_wins, lanes, counts);
  }
}

}  // namespace quintrel
