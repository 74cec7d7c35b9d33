// The pairwise kernel's vector body: kLanes tournaments per vector and 64 per
// batch (one bit each in the batch's win words), played game by game in the
// Run's order with every group of the batch at once. A game's draw comes from
// the tournament's start state by the game's own jump, so no draw waits for
// another; a game waits only for the winners it plays. Its threshold is looked
// up by the two contestants' codes within their sides, in a table that
// grows with the round: one entry in round 1, 4, 16 and 64 in rounds 2 to 4
// (permutes of registers), 256 and 1024 in the semifinals and the final
// (gathers from memory).
//
// Included once per instruction set, inside that instruction set's own
// namespace, after kernel_vector_common.inl and the operations listed in
// kernel_vector_body.inl, with these besides:
//   And(a, b)              lane by lane
//   Min(a, b)              per lane the lower (flipped, unsigned)
//   Threshold16(t, c)      per lane t[c], c below 16; t as the plan holds it
//   Threshold64(t, c)      per lane t[c], c below 64
//   Gather(t, i)           per lane t[i]

constexpr int kPairGroups = 64 / kLanes;
static_assert(kPairGroups * kLanes == 64, "a batch fills the win words");

template <int kRound>
[[gnu::always_inline]] inline void PlayPairGame(const TPairwiseGame& game,
                                                const std::uint32_t* thresholds,
                                                TGroup (&groups)[kPairGroups], std::uint64_t lanes,
                                                TBatchWins& b_wins) {
  constexpr int kSideBits = kRound - 1;
  const TVec multiplier = Broadcast(game.DrawMultiplier);
  const TVec increment = Broadcast(game.DrawIncrement);
  const TVec top = Broadcast(kTopComparedDraw ^ kFlip);
  const TVec code_mask = Broadcast((1u << kSideBits) - 1);
  const TMask all = FirstLanes(kLanes);
  const std::uint32_t* table = thresholds + game.Table;
  const int target = game.Target - kFirstResultSlot;
  std::uint64_t a_won = 0;
  EachOf<kPairGroups>([&](auto q) __attribute__((always_inline)) {
    TGroup& group = groups[q];
    const TVec draw = Min(Add(MulLow(group.State, multiplier), increment), top);
    TVec a, b, t;
    if constexpr (kRound == 1) {
      // Teams slots: the same two origins and one pair in every tournament.
      a = Broadcast(game.SourceA);
      b = Broadcast(game.SourceB);
      t = Broadcast(table[0]);
    } else {
      a = group.Held[game.SourceA - kFirstResultSlot];
      b = group.Held[game.SourceB - kFirstResultSlot];
      const TVec code = Or(ShiftLeft(And(a, code_mask), kSideBits), And(b, code_mask));
      if constexpr (kRound <= 3) {
        t = Threshold16(table, code);
      } else if constexpr (kRound == 4) {
        t = Threshold64(table, code);
      } else {
        t = Gather(table, code);
      }
    }
    if constexpr (kFlip != 0) t = Xor(t, Broadcast(kFlip));
    const TMask a_wins = Above(all, t, draw);
    group.Held[target] = Blend(a_wins, b, a);
    a_won |= static_cast<std::uint64_t>(LaneBits(a_wins)) << (q * kLanes);
  });
  b_wins[target] = lanes & ~a_won;
}

template <int kRound>
void PlayPairBlock(const TPairwisePlan& plan, const TPairwiseBlock& block,
                   TGroup (&groups)[kPairGroups], std::uint64_t lanes, TBatchWins& b_wins) {
  for (int g = block.First; g < block.First + block.Count; ++g) {
    PlayPairGame<kRound>(plan.Games[g], plan.Threshold, groups, lanes, b_wins);
  }
}

void PlayPairwiseVector(const TPairwisePlan& plan, std::uint32_t S, std::uint64_t first,
                        std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes) {
  const TBatchCounter counter(plan.Preset);
  TGroup groups[kPairGroups];
  PresetHeld(groups, plan.Preset);
  for (std::uint64_t done = 0; done < count; done += 64) {
    TBatchWins b_wins = {};
    // Each group's State stays its start state while the games draw from it.
    const std::uint64_t lanes = StartBatch(groups, S, first, done, count);
    for (int k = 0; k < plan.BlockCount; ++k) {
      const TPairwiseBlock& block = plan.Blocks[k];
      switch (block.Round) {
        case 1: PlayPairBlock<1>(plan, block, groups, lanes, b_wins); break;
        case 2: PlayPairBlock<2>(plan, block, groups, lanes, b_wins); break;
        case 3: PlayPairBlock<3>(plan, block, groups, lanes, b_wins); break;
        case 4: PlayPairBlock<4>(plan, block, groups, lanes, b_wins); break;
        case 5: PlayPairBlock<5>(plan, block, groups, lanes, b_wins); break;
        default: PlayPairBlock<6>(plan, block, groups, lanes, b_wins); break;
      }
    }
    if (outcomes) {
      for (TGroup& group : groups) {
        group.State = Add(MulLow(group.State, Broadcast(plan.FinalMultiplier)),
                          Broadcast(plan.FinalIncrement));
      }
      WriteBatchOutcomes(groups, done, count, outcomes);
    }
    counter.Add(b_wins, lanes, counts);
  }
}
