// What every vector kernel body shares: a group of kLanes tournaments played
// side by side, its start states, its outcomes and its count. Included once per
// instruction set, inside that instruction set's own namespace, after the
// operations listed at the top of kernel_vector_body.inl and before the bodies
// (kernel_vector_body.inl, pairwise_vector_body.inl).

struct TGroup {
  TVec State;  // flipped
  TMask Valid;
  TVec Held[kResultSlots];  // origin per result slot
};

// Calls f(q) for every q below kCount, q a compile-time constant, so that
// values indexed by q stay in registers.
template <typename F, int... kIndex>
[[gnu::always_inline]] inline void EachOfSequence(F&& f, std::integer_sequence<int, kIndex...>) {
  (f(std::integral_constant<int, kIndex>{}), ...);
}
template <int kCount, typename F>
[[gnu::always_inline]] inline void EachOf(F&& f) {
  EachOfSequence(f, std::make_integer_sequence<int, kCount>{});
}

TVec Fmix32(TVec x) {
  x = Xor(x, ShiftRight<16>(x));
  x = MulLow(x, Broadcast(0x85EBCA6Bu));
  x = Xor(x, ShiftRight<13>(x));
  x = MulLow(x, Broadcast(0xC2B2AE35u));
  return Xor(x, ShiftRight<16>(x));
}

// Sets up a batch of kCount groups for tournaments first + done onwards (of
// first .. first + count - 1): each group's flipped start states and valid
// lanes. Returns the valid lanes, group q's at bits kLanes q ..
template <int kCount>
std::uint64_t StartBatch(TGroup (&groups)[kCount], std::uint32_t S, std::uint64_t first,
                         std::uint64_t done, std::uint64_t count) {
  static_assert(kCount * kLanes <= 64, "one bit per tournament of a batch");
  const TVec lane_offsets = MulLow(LaneIndexes(), Broadcast(0x9E3779B9u));
  std::uint64_t lanes = 0;
  for (int q = 0; q < kCount; ++q) {
    const std::uint64_t start = done + static_cast<std::uint64_t>(q) * kLanes;
    const std::uint64_t left = start < count ? count - start : 0;
    groups[q].Valid = FirstLanes(left >= kLanes ? kLanes : static_cast<int>(left));
    lanes |= static_cast<std::uint64_t>(LaneBits(groups[q].Valid)) << (q * kLanes);
    const std::uint32_t base = S + static_cast<std::uint32_t>(first + start) * 0x9E3779B9u;
    groups[q].State = Xor(Fmix32(Add(Broadcast(base), lane_offsets)), Broadcast(kFlip));
  }
  return lanes;
}

// Every result slot's preset origin (0 for a slot a game fills) in every lane.
template <int kCount>
void PresetHeld(TGroup (&groups)[kCount], const std::int8_t* preset) {
  for (TGroup& group : groups) {
    for (int k = 0; k < kResultSlots; ++k) {
      const int origin = preset[kFirstResultSlot + k];
      group.Held[k] = Broadcast(static_cast<std::uint32_t>(origin < 0 ? 0 : origin));
    }
  }
}

void WriteOutcomes(const TGroup& group, TKernelOutcome* outcomes) {
  alignas(64) std::uint32_t lane[kLanes];
  const std::uint32_t valid = LaneBits(group.Valid);
  for (int k = 0; k < kResultSlots; ++k) {
    Store(lane, group.Held[k]);
    for (int i = 0; i < kLanes; ++i) {
      if (valid >> i & 1) outcomes[i].Origin[k] = static_cast<std::uint8_t>(lane[i]);
    }
  }
  Store(lane, group.State);
  for (int i = 0; i < kLanes; ++i) {
    if (valid >> i & 1) outcomes[i].FinalState = lane[i] ^ kFlip;
  }
}

// The outcomes of a batch that StartBatch set up with the same done and count.
template <int kCount>
void WriteBatchOutcomes(const TGroup (&groups)[kCount], std::uint64_t done, std::uint64_t count,
                        TKernelOutcome* outcomes) {
  for (int q = 0; q < kCount; ++q) {
    const std::uint64_t start = done + static_cast<std::uint64_t>(q) * kLanes;
    if (start < count) WriteOutcomes(groups[q], outcomes + start);
  }
}

// Counts batches of game wins for one call: with the vector count where the
// instruction set allows it (kVectorCount) and the processor runs it.
class TBatchCounter {
 public:
  explicit TBatchCounter(const std::int8_t* preset) : preset_(preset) {
    if constexpr (kVectorCount) {
      vector_ = RunsVectorPopcount();
      if (vector_) PlanVectorCount(preset, plan_);
    }
  }

  void Add(const TBatchWins& b_wins, std::uint64_t lanes, TKernelCounts& counts) const {
    if (vector_) {
      CountGameWinsVector(plan_, b_wins, lanes, counts);
    } else {
      CountGameWins(preset_, b_wins, lanes, counts);
    }
  }

 private:
  const std::int8_t* preset_;
  bool vector_ = false;
  TVectorCountPlan plan_;
};
