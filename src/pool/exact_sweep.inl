// The body of an exact pool's sweep (exact_sweep.h), included inside a
// namespace of its own by each instruction set's file, so that each build
// keeps its own copy. It adds scores with the compilers' vector extensions
// (16 lanes of 32 bits: one AVX-512 register, two AVX2 registers or four
// SSE2 registers, as the file's flags allow) and finds the top with the
// instruction set's own operations where it has them.

using TLanes = std::int32_t __attribute__((vector_size(64)));


inline TLanes Load(const TScoreLanes& lanes) {
  TLanes v;
  __builtin_memcpy(&v, lanes.Lane, sizeof v);
  return v;
}

// The highest of the scores semi + champion over the blocks, and the mask of
// a block's lanes that reach it. AVX-512 and AVX2 keep the running maximum
// in registers and fold it there; the compilers' generic vectors would pass
// it through memory.
#if defined(__AVX512F__)
inline __m512i Sum(const TLanes& semi, const TScoreLanes& champion) {
  return _mm512_add_epi32(_mm512_load_si512(&semi), _mm512_load_si512(champion.Lane));
}
// GCC 12's AVX-512 header starts its shuffles from a register it calls
// undefined on purpose, which its own uninitialized-use warning then flags.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
inline std::int32_t Top(const TLanes* semi, const TScoreLanes* champion, int blocks) {
  __m512i best = Sum(semi[0], champion[0]);
  for (int i = 1; i < blocks; ++i) best = _mm512_max_epi32(best, Sum(semi[i], champion[i]));
  return _mm512_reduce_max_epi32(best);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
inline std::uint32_t TiedMask(const TLanes& semi, const TScoreLanes& champion, std::int32_t top) {
  return _mm512_cmpeq_epi32_mask(Sum(semi, champion), _mm512_set1_epi32(top));
}
#elif defined(__AVX2__)
inline __m256i Sum(const TLanes& semi, const TScoreLanes& champion, int half) {
  const auto* s = reinterpret_cast<const __m256i*>(&semi) + half;
  const auto* c = reinterpret_cast<const __m256i*>(champion.Lane) + half;
  return _mm256_add_epi32(_mm256_load_si256(s), _mm256_load_si256(c));
}
inline std::int32_t Top(const TLanes* semi, const TScoreLanes* champion, int blocks) {
  __m256i low = Sum(semi[0], champion[0], 0), high = Sum(semi[0], champion[0], 1);
  for (int i = 1; i < blocks; ++i) {
    low = _mm256_max_epi32(low, Sum(semi[i], champion[i], 0));
    high = _mm256_max_epi32(high, Sum(semi[i], champion[i], 1));
  }
  const __m256i both = _mm256_max_epi32(low, high);
  __m128i x = _mm_max_epi32(_mm256_castsi256_si128(both), _mm256_extracti128_si256(both, 1));
  x = _mm_max_epi32(x, _mm_shuffle_epi32(x, 0x4E));
  x = _mm_max_epi32(x, _mm_shuffle_epi32(x, 0xB1));
  return _mm_cvtsi128_si32(x);
}
inline std::uint32_t TiedMask(const TLanes& semi, const TScoreLanes& champion, std::int32_t top) {
  const __m256i t = _mm256_set1_epi32(top);
  const auto low = static_cast<std::uint32_t>(
      _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(Sum(semi, champion, 0), t))));
  const auto high = static_cast<std::uint32_t>(
      _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(Sum(semi, champion, 1), t))));
  return low | high << 8;
}
#else
// Lane by lane: the vector comparisons the compilers lower for machines
// without wide registers are not to be trusted in every build.
inline std::int32_t Top(const TLanes* semi, const TScoreLanes* champion, int blocks) {
  std::int32_t top = semi[0][0] + champion[0].Lane[0];
  for (int i = 0; i < blocks; ++i) {
    const TLanes sum = semi[i] + Load(champion[i]);
    for (int l = 0; l < kScoreLanes; ++l) top = sum[l] > top ? sum[l] : top;
  }
  return top;
}
inline std::uint32_t TiedMask(const TLanes& semi, const TScoreLanes& champion, std::int32_t top) {
  const TLanes sum = semi + Load(champion);
  std::uint32_t mask = 0;
  for (int l = 0; l < kScoreLanes; ++l) mask |= (sum[l] == top ? 1u : 0u) << l;
  return mask;
}
#endif

// A Final Four slot's possible occupants given its two feeders' winners.
struct TOption {
  int Origin;
  double Chance;
  int Second;  // 1 when the second feeder won
};

inline int Options(const TSweepView& view, int slot, int x, int y, TOption* out) {
  const int decided = view.Decided[slot];
  if (decided >= 0) {
    if (decided != x && decided != y) return 0;
    out[0] = {decided, 1.0, decided == y ? 1 : 0};
    return 1;
  }
  int n = 0;
  if (((view.Excluded[slot] >> x) & 1) == 0) out[n++] = {x, view.Win[x * 64 + y], 0};
  if (((view.Excluded[slot] >> y) & 1) == 0) out[n++] = {y, view.Win[y * 64 + x], 1};
  return n;
}

// kBlocks: the number of blocks when the sweep is built for it (the loops
// then unroll and the sums stay in registers), 0 for any number.
template <int kBlocks>
class TSweeper {
 public:
  TSweeper(const TSweepView& view, TSweepSums& sums)
      : v_(view), s_(sums), blocks_(view.Blocks), entries_(view.Entries), width_(view.Entries + 1) {
    auto* lanes = static_cast<TLanes*>(sums.Scratch);
    pair_ = lanes;
    semi_ = pair_ + blocks_;
    third_ = semi_ + blocks_;
    fourth_ = third_ + blocks_;
    other_semi_ = fourth_ + blocks_;
    scores_ = reinterpret_cast<std::int32_t*>(other_semi_ + blocks_);
    total_ = reinterpret_cast<double*>(other_semi_ + 2 * Blocks());
    pair_mark_ = total_ + width_;
    third_mark_ = pair_mark_ + width_;
  }

  void Walk(std::uint64_t first, std::uint64_t last) {
    const TSweepRegion* r = v_.Region;
    for (std::uint64_t k = first; k < last; ++k) {
      const auto i0 = static_cast<std::uint32_t>(k / r[1].Count);
      const auto i1 = static_cast<std::uint32_t>(k % r[1].Count);
      Mark(pair_mark_);
      Add(pair_, r[0].Points + std::size_t{i0} * Blocks(),
          r[1].Points + std::size_t{i1} * Blocks());
      const double pair_chance = r[0].Chance[i0] * r[1].Chance[i1];
      TOption semi[2];
      const int semis = Options(v_, 0, r[0].Winner[i0], r[1].Winner[i1], semi);
      for (int a = 0; a < semis; ++a) {
        Add(semi_, pair_, v_.FinalPoints[0] + std::size_t(semi[a].Origin) * Blocks());
        WalkLowerHalf(pair_chance * semi[a].Chance, semi[a].Origin, semi[a].Second);
      }
      Credit(pair_mark_, s_.RegionShare[0] + std::size_t{i0} * width_);
      Credit(pair_mark_, s_.RegionShare[1] + std::size_t{i1} * width_);
    }
    for (int e = 0; e < width_; ++e) s_.Total[e] = total_[e];
  }

 private:
  const TSweepView& v_;
  TSweepSums& s_;
  const int blocks_, entries_, width_;

  constexpr int Blocks() const { return kBlocks > 0 ? kBlocks : blocks_; }
  TLanes *pair_, *semi_, *third_, *fourth_, *other_semi_;
  std::int32_t* scores_;
  double *total_, *pair_mark_, *third_mark_;

  void Add(TLanes* to, const TLanes* a, const TScoreLanes* b) {
    for (int i = 0; i < Blocks(); ++i) to[i] = a[i] + Load(b[i]);
  }
  void Add(TLanes* to, const TScoreLanes* a, const TScoreLanes* b) {
    for (int i = 0; i < Blocks(); ++i) to[i] = Load(a[i]) + Load(b[i]);
  }
  void Mark(double* mark) {
    for (int e = 0; e < width_; ++e) mark[e] = total_[e];
  }
  // Adds what the totals gained since the mark.
  void Credit(const double* mark, double* to) {
    for (int e = 0; e < width_; ++e) to[e] += total_[e] - mark[e];
  }

  void WalkLowerHalf(double semi_chance, int semi_winner, int semi_bit) {
    const TSweepRegion* r = v_.Region;
    for (std::uint32_t i2 = 0; i2 < r[2].Count; ++i2) {
      Mark(third_mark_);
      Add(third_, semi_, r[2].Points + std::size_t{i2} * Blocks());
      const double third_chance = semi_chance * r[2].Chance[i2];
      for (std::uint32_t i3 = 0; i3 < r[3].Count; ++i3) {
        Add(fourth_, third_, r[3].Points + std::size_t{i3} * Blocks());
        const double fourth_chance = third_chance * r[3].Chance[i3];
        double* region_share = s_.RegionShare[3] + std::size_t{i3} * width_;
        double mass = 0;
        TOption other[2];
        const int others = Options(v_, 1, r[2].Winner[i2], r[3].Winner[i3], other);
        for (int b = 0; b < others; ++b) {
          Add(other_semi_, fourth_, v_.FinalPoints[1] + std::size_t(other[b].Origin) * Blocks());
          TOption final[2];
          const int finals = Options(v_, 2, semi_winner, other[b].Origin, final);
          for (int c = 0; c < finals; ++c) {
            const int pattern = semi_bit | other[b].Second << 1 | final[c].Second << 2;
            const double p = fourth_chance * other[b].Chance * final[c].Chance;
            mass += p;
            double* final_share = s_.FinalShare + std::size_t(pattern) * width_;
            final_share[entries_] += p;
            Score(p, v_.FinalPoints[2] + std::size_t(final[c].Origin) * Blocks(), region_share,
                  v_.TrackFinal ? final_share : nullptr);
          }
        }
        region_share[entries_] += mass;
        total_[entries_] += mass;
      }
      Credit(third_mark_, s_.RegionShare[2] + std::size_t{i2} * width_);
    }
  }

  // Gives entry e a share of first place: the sums by outcome follow (the
  // running totals are the entry's win shares; the Final Four's only when
  // one of its games can be a next game).
  void GiveFirst(int e, double share, double* region_share, double* final_share) {
    s_.First[e] = 1;
    region_share[e] += share;
    if (final_share != nullptr) final_share[e] += share;
    total_[e] += share;
  }

  // The outcome whose scores are other_semi_ + champion points, of chance p.
  void Score(double p, const TScoreLanes* champion, double* region_share, double* final_share) {
    ++s_.Outcomes;
    if (v_.Places > 1) {
      SharePlaces(p, champion, region_share, final_share);
      return;
    }
    const std::int32_t top = Top(other_semi_, champion, Blocks());
    // The entries at the top, found block by block from a mask of lanes.
    int tied = 0, only = 0;
    // Without a branch per block: which block holds the top is anyone's guess.
    for (int i = 0; i < Blocks(); ++i) {
      const std::uint32_t mask = TiedMask(other_semi_[i], champion[i], top);
      tied += __builtin_popcount(mask);
      const int at = i * kScoreLanes + __builtin_ctz(mask | 1u << kScoreLanes);
      only = mask != 0 ? at : only;
    }
    // One payout: an entry's payout is its win share times the winner's
    // fraction, worked out after the walk.
    if (tied == 1) {
      GiveFirst(only, p, region_share, final_share);
      return;
    }
    const double share = p / tied;
    for (int i = 0; i < Blocks(); ++i) {
      std::uint32_t mask = TiedMask(other_semi_[i], champion[i], top);
      while (mask != 0) {
        const int e = i * kScoreLanes + __builtin_ctz(mask);
        mask &= mask - 1;
        GiveFirst(e, share, region_share, final_share);
      }
    }
  }

  // Several paid places: the entries best first, each group of equal scores
  // sharing the places it covers (as the simulated pool shares them).
  void SharePlaces(double p, const TScoreLanes* champion, double* region_share,
                   double* final_share) {
    for (int i = 0; i < Blocks(); ++i) {
      const TLanes scores = other_semi_[i] + Load(champion[i]);
      __builtin_memcpy(scores_ + i * kScoreLanes, &scores, sizeof scores);
    }
    constexpr std::int32_t kTaken = -0x7FFFFFFF;
    for (int placed = 0; placed < v_.Places;) {
      std::int32_t top = kTaken;
      for (int e = 0; e < entries_; ++e) top = scores_[e] > top ? scores_[e] : top;
      if (top == kTaken) break;
      int tied = 0;
      for (int e = 0; e < entries_; ++e) tied += scores_[e] == top;
      const int end = placed + tied < v_.Places ? placed + tied : v_.Places;
      const double paid = (v_.PaidBefore[end] - v_.PaidBefore[placed]) * p / tied;
      for (int e = 0; e < entries_; ++e) {
        if (scores_[e] != top) continue;
        if (placed == 0) GiveFirst(e, p / tied, region_share, final_share);
        s_.Paid[e] += paid;
        scores_[e] = kTaken;
      }
      placed += tied;
    }
  }
};

// Walks with the sweep built for the view's number of blocks where there is
// one (up to 128 entries), or the general one.
inline void Sweep(const TSweepView& view, std::uint64_t first, std::uint64_t last,
                  TSweepSums& sums) {
  switch (view.Blocks) {
    case 1: TSweeper<1>(view, sums).Walk(first, last); return;
    case 2: TSweeper<2>(view, sums).Walk(first, last); return;
    case 3: TSweeper<3>(view, sums).Walk(first, last); return;
    case 4: TSweeper<4>(view, sums).Walk(first, last); return;
    case 5: TSweeper<5>(view, sums).Walk(first, last); return;
    case 6: TSweeper<6>(view, sums).Walk(first, last); return;
    case 7: TSweeper<7>(view, sums).Walk(first, last); return;
    case 8: TSweeper<8>(view, sums).Walk(first, last); return;
    default: TSweeper<0>(view, sums).Walk(first, last); return;
  }
}
