// The AVX2 kernel: the AVX-512 kernel's scheme with 8 lanes per vector and
// masks held in vectors. AVX2 compares only signed integers, so states and
// thresholds are kept with their top bit flipped: s -> s ^ 2^31 maps unsigned
// order onto signed order, and since every jump multiplier is odd the step
// a s + c commutes with the flip (a (s + 2^31) + c = a s + c + 2^31 mod 2^32).
// Compiled with -mavx2; reached only through SimKernel, after the processor
// was checked. It calls no inline function shared with other files (the
// linker could keep this file's AVX2 copy for the whole program).
#include <immintrin.h>

#include <cstdint>

#include "odds/kernels/kernel_counts.h"
#include "data/lcg_jump.h"
#include "odds/kernels/kernel.h"

namespace quintrel {

namespace {

using TVec = __m256i;

constexpr int kLanes = 8;
constexpr int kGroups = 3;
constexpr int kBatch = kLanes * kGroups;
static_assert(kBatch <= 64, "CountGameWins takes one bit per tournament of a batch");
constexpr std::uint32_t kFlip = 0x80000000u;

struct TGroup {
  TVec State;  // flipped
  TVec Valid;  // all ones in a lane that holds a tournament
  TVec Held[kResultSlots];
};

// Per result slot, one bit per tournament of the batch (group q's lanes at
// bits 8 q ..): set when the game went to its B side.
using TBatchWins = std::uint64_t[kResultSlots];

TVec Broadcast(std::uint32_t value) { return _mm256_set1_epi32(static_cast<int>(value)); }

TVec SourceOrigin(const TGroup& group, int flat) {
  return flat < kFirstResultSlot ? Broadcast(static_cast<std::uint32_t>(flat))
                                 : group.Held[flat - kFirstResultSlot];
}

// Lanes of `mask` (all ones or zero) picked from b, the others from a.
TVec Select(TVec mask, TVec a, TVec b) { return _mm256_blendv_epi8(a, b, mask); }

// Picks by the sign bit of each lane of `sign`.
TVec SelectBySign(TVec sign, TVec a, TVec b) {
  return _mm256_castps_si256(
      _mm256_blendv_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _mm256_castsi256_ps(sign)));
}

template <int kLookup>
struct TBlockRunner {
  static constexpr int kFieldBits = kLookup == kLookupByCode32 ? 8 : 4;

  const TKernelBlock& Block;
  TVec TableA[4], TableB[4];  // flipped thresholds, 8 codes each
  TVec Jump[4], Add[4];

  explicit TBlockRunner(const TKernelBlock& block) : Block(block) {
    const TVec flip = Broadcast(kFlip);
    for (int k = 0; k < 4; ++k) {
      TableA[k] = _mm256_xor_si256(
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block.TableA + 8 * k)), flip);
      TableB[k] = _mm256_xor_si256(
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block.TableB + 8 * k)), flip);
    }
    constexpr TLcgJump jumps[4] = {LcgJump(1), LcgJump(2), LcgJump(3), LcgJump(4)};
    for (int k = 0; k < 4; ++k) {
      Jump[k] = Broadcast(jumps[k].Multiplier);
      Add[k] = Broadcast(jumps[k].Increment);
    }
  }

  TVec PackCodes(const TGroup& group) const {
    TVec codes = _mm256_setzero_si256();
    for (int g = 0; g < Block.Games; ++g) {
      const TVec a = _mm256_sub_epi32(SourceOrigin(group, Block.SourceA[g]),
                                      Broadcast(static_cast<std::uint32_t>(Block.BaseA[g])));
      const TVec b = _mm256_sub_epi32(SourceOrigin(group, Block.SourceB[g]),
                                      Broadcast(static_cast<std::uint32_t>(Block.BaseB[g])));
      const TVec pair = _mm256_or_si256(a, _mm256_slli_epi32(b, kFieldBits));
      codes = _mm256_or_si256(codes, _mm256_sll_epi32(pair, _mm_cvtsi32_si128(2 * kFieldBits * g)));
    }
    return codes;
  }

  // A threshold from 32 codes: the low 3 bits pick within a table, bits 3 and
  // 4 (moved to the sign) pick the table.
  static TVec Lookup32(const TVec (&table)[4], TVec code) {
    const TVec bit3 = _mm256_slli_epi32(code, 28);
    const TVec bit4 = _mm256_slli_epi32(code, 27);
    const TVec low = SelectBySign(bit3, _mm256_permutevar8x32_epi32(table[0], code),
                                  _mm256_permutevar8x32_epi32(table[1], code));
    const TVec high = SelectBySign(bit3, _mm256_permutevar8x32_epi32(table[2], code),
                                   _mm256_permutevar8x32_epi32(table[3], code));
    return SelectBySign(bit4, low, high);
  }

  void Thresholds(TVec game, TVec codes, TVec& ta, TVec& tb) const {
    if constexpr (kLookup == kLookupByGame) {
      ta = _mm256_permutevar8x32_epi32(TableA[0], game);
      tb = _mm256_permutevar8x32_epi32(TableB[0], game);
    } else if constexpr (kLookup == kLookupByCode8) {
      ta = _mm256_permutevar8x32_epi32(TableA[0], codes);  // uses the low 3 bits
      tb = _mm256_permutevar8x32_epi32(TableB[0], _mm256_srli_epi32(codes, kFieldBits));
    } else {
      ta = Lookup32(TableA, codes);
      tb = Lookup32(TableB, _mm256_srli_epi32(codes, kFieldBits));
    }
  }

  // One group's lanes while the block runs.
  struct TLanes {
    TVec State, Game, Codes, BWon, Ta, Tb;
    TVec Active;
  };

  // One trial of every active lane (see PlayTrial in the scalar kernel for the
  // draw order); a lane whose game is decided moves on to its next game.
  [[gnu::always_inline]] inline void Step(TLanes& l) const {
    const TVec one = Broadcast(1);
    const TVec s = l.State;
    const TVec l1 = _mm256_add_epi32(_mm256_mullo_epi32(s, Jump[0]), Add[0]);
    const TVec l2 = _mm256_add_epi32(_mm256_mullo_epi32(s, Jump[1]), Add[1]);
    const TVec l3 = _mm256_add_epi32(_mm256_mullo_epi32(s, Jump[2]), Add[2]);
    const TVec l4 = _mm256_add_epi32(_mm256_mullo_epi32(s, Jump[3]), Add[3]);
    const TVec r2_skipped = _mm256_cmpgt_epi32(l1, l.Ta);
    const TVec a_scores = _mm256_andnot_si256(r2_skipped, _mm256_cmpgt_epi32(l2, l.Tb));
    const TVec r3 = Select(r2_skipped, l3, l2);
    const TVec r4 = Select(r2_skipped, l4, l3);
    const TVec r4_drawn = _mm256_cmpgt_epi32(r3, l.Ta);
    const TVec b_scores = _mm256_andnot_si256(_mm256_cmpgt_epi32(r4, l.Tb), r4_drawn);
    const TVec next = Select(r4_drawn, r3, r4);
    l.State = Select(l.Active, s, next);

    const TVec decided = _mm256_and_si256(_mm256_xor_si256(a_scores, b_scores), l.Active);
    const TVec b_wins = _mm256_and_si256(b_scores, decided);
    l.BWon = _mm256_or_si256(l.BWon, _mm256_and_si256(_mm256_sllv_epi32(one, l.Game), b_wins));
    l.Game = _mm256_sub_epi32(l.Game, decided);  // decided lanes are -1
    if constexpr (kLookup != kLookupByGame) {
      l.Codes = Select(decided, l.Codes, _mm256_srli_epi32(l.Codes, 2 * kFieldBits));
    }
    l.Active = _mm256_and_si256(
        l.Active, _mm256_cmpgt_epi32(Broadcast(static_cast<std::uint32_t>(Block.Games)), l.Game));
    Thresholds(l.Game, l.Codes, l.Ta, l.Tb);
  }

  // Steps every group, each by a constant index so that the lanes stay in
  // registers; gives the union of the groups' active lanes.
  template <int kGroup = 0>
  [[gnu::always_inline]] inline TVec StepAll(TLanes (&lanes)[kGroups]) const {
    Step(lanes[kGroup]);
    if constexpr (kGroup + 1 < kGroups) {
      return _mm256_or_si256(lanes[kGroup].Active, StepAll<kGroup + 1>(lanes));
    } else {
      return lanes[kGroup].Active;
    }
  }

  void Run(TGroup (&groups)[kGroups], TBatchWins& b_wins) const {
    TLanes lanes[kGroups];
    TVec any = _mm256_setzero_si256();
    for (int q = 0; q < kGroups; ++q) {
      TLanes& l = lanes[q];
      l.State = groups[q].State;
      l.Game = _mm256_setzero_si256();
      l.BWon = _mm256_setzero_si256();
      l.Codes = kLookup == kLookupByGame ? l.Game : PackCodes(groups[q]);
      l.Active = groups[q].Valid;
      any = _mm256_or_si256(any, l.Active);
      Thresholds(l.Game, l.Codes, l.Ta, l.Tb);
    }
    while (!_mm256_testz_si256(any, any)) any = StepAll(lanes);

    TVec b_won[kGroups];
    for (int q = 0; q < kGroups; ++q) {
      groups[q].State = lanes[q].State;
      b_won[q] = lanes[q].BWon;
    }
    for (int g = 0; g < Block.Games; ++g) {
      const int k = Block.Target[g] - kFirstResultSlot;
      const TVec bit = Broadcast(1u << g);
      for (int q = 0; q < kGroups; ++q) {
        TGroup& group = groups[q];
        const TVec b_wins_here = _mm256_cmpeq_epi32(_mm256_and_si256(b_won[q], bit), bit);
        group.Held[k] = Select(b_wins_here, SourceOrigin(group, Block.SourceA[g]),
                               SourceOrigin(group, Block.SourceB[g]));
        const auto lane_bits =
            static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(b_wins_here)));
        b_wins[k] |= static_cast<std::uint64_t>(lane_bits) << (q * kLanes);
      }
    }
  }
};

TVec Fmix32(TVec x) {
  x = _mm256_xor_si256(x, _mm256_srli_epi32(x, 16));
  x = _mm256_mullo_epi32(x, Broadcast(0x85EBCA6Bu));
  x = _mm256_xor_si256(x, _mm256_srli_epi32(x, 13));
  x = _mm256_mullo_epi32(x, Broadcast(0xC2B2AE35u));
  return _mm256_xor_si256(x, _mm256_srli_epi32(x, 16));
}

void WriteOutcomes(const TGroup& group, TKernelOutcome* outcomes) {
  alignas(32) std::uint32_t lane[kLanes];
  alignas(32) std::uint32_t valid[kLanes];
  _mm256_store_si256(reinterpret_cast<__m256i*>(valid), group.Valid);
  for (int k = 0; k < kResultSlots; ++k) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(lane), group.Held[k]);
    for (int i = 0; i < kLanes; ++i) {
      if (valid[i] != 0) outcomes[i].Origin[k] = static_cast<std::uint8_t>(lane[i]);
    }
  }
  _mm256_store_si256(reinterpret_cast<__m256i*>(lane), group.State);
  for (int i = 0; i < kLanes; ++i) {
    if (valid[i] != 0) outcomes[i].FinalState = lane[i] ^ kFlip;
  }
}

}  // namespace

void PlayTournamentsAvx2(const TKernelPlan& plan, std::uint32_t S, std::uint64_t first,
                         std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes) {
  TGroup groups[kGroups];
  for (TGroup& group : groups) {
    for (int k = 0; k < kResultSlots; ++k) {
      const int preset = plan.Preset[kFirstResultSlot + k];
      group.Held[k] = Broadcast(static_cast<std::uint32_t>(preset < 0 ? 0 : preset));
    }
  }
  const TVec lane_index = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const TVec lane_offsets = _mm256_mullo_epi32(lane_index, Broadcast(0x9E3779B9u));

  for (std::uint64_t done = 0; done < count; done += kBatch) {
    TBatchWins b_wins = {};
    std::uint64_t lanes = 0;
    for (int q = 0; q < kGroups; ++q) {
      const std::uint64_t start = done + static_cast<std::uint64_t>(q) * kLanes;
      const std::uint64_t left = start < count ? count - start : 0;
      const int valid_lanes = left >= kLanes ? kLanes : static_cast<int>(left);
      lanes |= ((std::uint64_t{1} << valid_lanes) - 1) << (q * kLanes);
      groups[q].Valid =
          _mm256_cmpgt_epi32(Broadcast(static_cast<std::uint32_t>(valid_lanes)), lane_index);
      const std::uint32_t base = S + static_cast<std::uint32_t>(first + start) * 0x9E3779B9u;
      groups[q].State = _mm256_xor_si256(Fmix32(_mm256_add_epi32(Broadcast(base), lane_offsets)),
                                         Broadcast(kFlip));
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
        const std::uint64_t start = done + static_cast<std::uint64_t>(q) * kLanes;
        if (start < count) WriteOutcomes(groups[q], outcomes + start);
      }
    }
    CountGameWins(plan, b_wins, lanes, counts);
  }
}

}  // namespace quintrel
