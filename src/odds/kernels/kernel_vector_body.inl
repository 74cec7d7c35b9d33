// The vector kernels' one body: kLanes tournaments per vector, each lane one
// tournament, kGroups vectors in flight so that their dependency chains
// overlap (the chain from a trial's draws through its thresholds to the next
// trial is long). Within a block of games every lane plays its own next game
// as soon as its game is decided; lanes that finished the block wait (masked)
// for the rest.
//
// Included once per instruction set, inside a namespace of that instruction
// set's own (kernel_avx2.cpp, kernel_avx512.cpp), after the including file
// defined these operations for it and included kernel_vector_common.inl:
//   TVec, TMask            a vector of kLanes 32-bit lanes; a lane mask
//   kLanes                 lanes per vector
//   kGroups                vectors in flight (as many as the registers hold)
//   kVectorCount           whether to count with CountGameWinsVector where it runs
//   kFlip                  xored into states and thresholds so that the
//                          compares below order them as unsigned numbers (0
//                          where the processor compares unsigned numbers)
//   Broadcast(u)           every lane u
//   LaneIndexes()          lane i holds i
//   Add, Xor, Or, MulLow   lane by lane (MulLow: the low 32 bits)
//   ShiftRight<k>(v)       each lane shifted right by the constant k
//   ShiftLeft(v, k)        each lane shifted left by k
//   TTable, LoadTable(t)   32 thresholds, t[0..31], ready for lookups
//   Lookup8(t, c)          per lane t[c & 7]
//   Lookup32(t, c)         per lane t[c & 31]
//   AtMost(m, a, b)        the lanes of m in which a <= b (flipped, unsigned)
//   Above(m, a, b)         the lanes of m in which a > b
//   Below(m, a, b)         the lanes of m in which a < b (a, b below 2^31)
//   Blend(m, a, b)         b in the lanes of m, a in the others
//   AddWhere(src, m, a, b) a + b in the lanes of m, src in the others
//   AddMasked(a, m, b)     a + b in the lanes of m, a in the others
//   OrMasked(a, m, b)      a | b in the lanes of m, a in the others
//   ShiftRightWhere<k>(src, m, a)  a >> k in the lanes of m, src elsewhere
//   AnyBits(v, bits)       the lanes in which v & bits is not 0
//   MaskXor, MaskOr, AnyLane(m), LaneBits(m) (bit i for lane i),
//   FirstLanes(n)          masks
//   Store(p, v)            v to p[0 .. kLanes - 1]
// Everything here and there has internal linkage, so the linker never takes
// one instruction set's copy of a function for another's.

constexpr int kBatch = kLanes * kGroups;
static_assert(kBatch <= 64, "CountGameWins takes one bit per tournament of a batch");
static_assert(kBlockGames <= 8, "a block's game indexes fit 4-bit fields of one lane");

// Every block's thresholds by code, flipped, read once per call from the plan.
struct TBlockTables {
  alignas(64) std::uint32_t A[kMaxBlocks][kBlockTableSize];
  alignas(64) std::uint32_t B[kMaxBlocks][kBlockTableSize];
};

void FillTables(const TKernelPlan& plan, TBlockTables& tables) {
  for (int b = 0; b < plan.BlockCount; ++b) {
    BlockThresholds(plan, plan.Blocks[b], tables.A[b], tables.B[b]);
    for (int i = 0; i < kBlockTableSize; ++i) {
      tables.A[b][i] ^= kFlip;
      tables.B[b][i] ^= kFlip;
    }
  }
}

TVec SourceOrigin(const TGroup& group, int flat) {
  // Teams slots hold their own origin in every tournament.
  return flat < kFirstResultSlot ? Broadcast(static_cast<std::uint32_t>(flat))
                                 : group.Held[flat - kFirstResultSlot];
}

// Calls f(q) for every group q, q a compile-time constant.
template <typename F>
[[gnu::always_inline]] inline void EachGroup(F&& f) {
  EachOf<kGroups>(f);
}

template <int kLookup>
struct TBlockRunner {
  static constexpr int kFieldBits = kLookup == kLookupByCode32 ? 8 : 4;
  // How far a lane's codes move down when it moves on: one field (the game
  // index) for a block looked up by game, the two contestants' otherwise.
  static constexpr int kCodesShift = kLookup == kLookupByGame ? kFieldBits : 2 * kFieldBits;

  const TKernelBlock& Block;
  TTable TableA, TableB;
  TVec Jump[4], Increment[4];

  TBlockRunner(const TKernelBlock& block, const std::uint32_t* table_a,
               const std::uint32_t* table_b)
      : Block(block), TableA(LoadTable(table_a)), TableB(LoadTable(table_b)) {
    constexpr TLcgJump jumps[4] = {LcgJump(1), LcgJump(2), LcgJump(3), LcgJump(4)};
    for (int k = 0; k < 4; ++k) {
      Jump[k] = Broadcast(jumps[k].Multiplier);
      Increment[k] = Broadcast(jumps[k].Increment);
    }
  }

  // Both contestants' codes of every game, game g in bits 2 g f .. 2 g f + 2 f
  // (f the field width); in a block looked up by game, the game indexes, g in
  // bits 4 g .. 4 g + 4. The lane shifts them down as it moves on.
  TVec PackCodes(const TGroup& group) const {
    if constexpr (kLookup == kLookupByGame) return Broadcast(0x76543210u);
    TVec codes = Broadcast(0);
    for (int g = 0; g < Block.Games; ++g) {
      const TVec a = Add(SourceOrigin(group, Block.SourceA[g]),
                         Broadcast(0u - static_cast<std::uint32_t>(Block.BaseA[g])));
      const TVec b = Add(SourceOrigin(group, Block.SourceB[g]),
                         Broadcast(0u - static_cast<std::uint32_t>(Block.BaseB[g])));
      const TVec pair = Or(a, ShiftLeft(b, kFieldBits));
      codes = Or(codes, ShiftLeft(pair, 2 * kFieldBits * g));
    }
    return codes;
  }

  void Thresholds(TVec codes, TVec& ta, TVec& tb) const {
    if constexpr (kLookup == kLookupByGame) {
      ta = Lookup8(TableA, codes);  // the low field: the game
      tb = Lookup8(TableB, codes);
    } else if constexpr (kLookup == kLookupByCode8) {
      ta = Lookup8(TableA, codes);
      tb = Lookup8(TableB, ShiftRight<kFieldBits>(codes));
    } else {
      ta = Lookup32(TableA, codes);
      tb = Lookup32(TableB, ShiftRight<kFieldBits>(codes));
    }
  }

  // One group's lanes while the block runs.
  struct TLanes {
    TVec State, GameBit, Codes, BWon;  // GameBit: 1 << the lane's game
    TMask Active;
  };

  // One trial of every active lane (see PlayPass in the single-stream kernel
  // for the draw order); a lane whose game is decided moves on to its next
  // game. An inactive lane (its block's games all decided) keeps its state:
  // its r2, r3 and r4 read as the state and its masks stay clear, so no pick
  // moves it.
  [[gnu::always_inline]] inline void Step(TLanes& l) const {
    // The thresholds are looked up here rather than carried from the last
    // step, so that nothing but the lanes' state lives across steps.
    TVec ta, tb;
    Thresholds(l.Codes, ta, tb);
    const TVec s = l.State;
    const TVec l1 = Add(MulLow(s, Jump[0]), Increment[0]);
    const TVec l2 = AddWhere(s, l.Active, MulLow(s, Jump[1]), Increment[1]);
    const TVec l3 = Add(MulLow(s, Jump[2]), Increment[2]);
    const TVec l4 = Add(MulLow(s, Jump[3]), Increment[3]);
    const TMask r2_drawn = AtMost(l.Active, l1, ta);
    const TMask a_scores = Above(r2_drawn, l2, tb);
    const TVec r3 = Blend(r2_drawn, l2, l3);
    const TVec r4 = Blend(r2_drawn, l3, l4);
    const TMask r4_drawn = Above(l.Active, r3, ta);
    const TMask b_scores = AtMost(r4_drawn, r4, tb);
    l.State = Blend(r4_drawn, r3, r4);

    const TMask decided = MaskXor(a_scores, b_scores);
    const TMask b_wins = MaskAnd(b_scores, decided);
    l.BWon = OrMasked(l.BWon, b_wins, l.GameBit);
    l.GameBit = AddMasked(l.GameBit, decided, l.GameBit);
    l.Codes = ShiftRightWhere<kCodesShift>(l.Codes, decided, l.Codes);
    l.Active = Below(l.Active, l.GameBit, Broadcast(1u << Block.Games));
  }

  void Run(TGroup (&groups)[kGroups], TBatchWins& b_wins) const {
    // The lanes are reached only by constant indexes (EachGroup), so
    // that the compiler keeps them in registers instead of storing them on
    // every step.
    TLanes lanes[kGroups];
    TMask any = FirstLanes(0);
    EachGroup([&](auto q) __attribute__((always_inline)) {
      TLanes& l = lanes[q];
      l.State = groups[q].State;
      l.GameBit = Broadcast(1);
      l.BWon = Broadcast(0);
      l.Codes = PackCodes(groups[q]);
      l.Active = groups[q].Valid;
      any = MaskOr(any, l.Active);
    });
    while (AnyLane(any)) {
      any = FirstLanes(0);
      EachGroup([&](auto q) __attribute__((always_inline)) {
        Step(lanes[q]);
        any = MaskOr(any, lanes[q].Active);
      });
    }

    TVec b_won[kGroups];
    EachGroup([&](auto q) __attribute__((always_inline)) {
      groups[q].State = lanes[q].State;
      b_won[q] = lanes[q].BWon;
    });
    for (int g = 0; g < Block.Games; ++g) {
      const int k = Block.Target[g] - kFirstResultSlot;
      for (int q = 0; q < kGroups; ++q) {
        TGroup& group = groups[q];
        const TMask b_wins_here = AnyBits(b_won[q], Broadcast(1u << g));
        group.Held[k] = Blend(b_wins_here, SourceOrigin(group, Block.SourceA[g]),
                              SourceOrigin(group, Block.SourceB[g]));
        b_wins[k] |= static_cast<std::uint64_t>(LaneBits(b_wins_here)) << (q * kLanes);
      }
    }
  }
};

void PlayTournamentsVector(const TKernelPlan& plan, std::uint32_t S, std::uint64_t first,
                           std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes) {
  TBlockTables tables;
  FillTables(plan, tables);
  const TBatchCounter counter(plan.Preset);
  TGroup groups[kGroups];
  PresetHeld(groups, plan.Preset);

  for (std::uint64_t done = 0; done < count; done += kBatch) {
    TBatchWins b_wins = {};  // group q's lanes at bits kLanes q ..
    const std::uint64_t lanes = StartBatch(groups, S, first, done, count);
    for (int b = 0; b < plan.BlockCount; ++b) {
      const TKernelBlock& block = plan.Blocks[b];
      const std::uint32_t* a = tables.A[b];
      const std::uint32_t* t_b = tables.B[b];
      switch (block.Lookup) {
        case kLookupByGame: TBlockRunner<kLookupByGame>(block, a, t_b).Run(groups, b_wins); break;
        case kLookupByCode8: TBlockRunner<kLookupByCode8>(block, a, t_b).Run(groups, b_wins); break;
        default: TBlockRunner<kLookupByCode32>(block, a, t_b).Run(groups, b_wins); break;
      }
    }
    if (outcomes) WriteBatchOutcomes(groups, done, count, outcomes);
    counter.Add(b_wins, lanes, counts);
  }
}
