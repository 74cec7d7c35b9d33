/*
 * Checks ScorePool on a pool of six entries. Its win chances, expected payouts and score
 * percentiles are compared with a direct pick-by-pick count of the same model tournaments. Further
 * tests confirm that two identical entries split their wins, that all shares add up to one, that
 * the results are identical for any thread count, and that bad payout tables are refused.
 */
#include "pool/pool_score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/error.h"
#include "odds/exact_odds.h"
#include "odds/record_kernel.h"
#include "pool/opponents.h"
#include "pool/score_table.h"
#include "pool_fields.h"

namespace quintrel {
namespace {

// The stream state and tournament count are shared by Score and by the direct count, which
// regenerates the same tournaments from them.
constexpr std::uint32_t kState = 4242;
constexpr int kTournaments = 3000;

struct TPool : ::testing::Test {
  void SetUp() override {
    field = testing::SampleFieldWithDecidedSlots();
    chances = SlotChances(field, ExactOdds(field));
    const TEntry best = BestBracket(field, ExpectedPoints(field, chances, scoring)).Entry;
    const std::vector<TEntry> others = ModelOpponents(field, 3, 77);
    // The best bracket twice, so that those two tie in every tournament.
    entries = {best, LowerRankBracket(field), best, others[0], others[1], others[2]};
  }

  // Builds a fresh kernel and request on each call. It reads the payouts member, so a test can
  // change payouts before calling.
  TPoolResult Score(int threads) const {
    TPoolRequest request;
    request.Stream.Tournaments = kTournaments;
    request.Stream.State = kState;
    request.Stream.Threads = threads;
    request.Payouts = payouts;
    return ScorePool(TRecordKernel(field), TConditionedField{field, {}}, chances, scoring, entries,
                     request);
  }

  TOddsField field;
  TSlotChances chances;
  TScoring scoring;
  std::vector<TEntry> entries;
  std::vector<double> payouts{0.5, 0.3, 0.2};
};

// The same pool counted directly: tournament i is the model's tournament i
// from the state, every entry scored pick by pick, places sorted in full.
TEST_F(TPool, AgreesWithADirectCountOfTheSameTournaments) {
  const std::vector<TEntry> tournaments = ModelOpponents(field, kTournaments, kState);
  const size_t n = entries.size();
  std::vector<double> wins(n), paid(n);
  std::vector<std::vector<std::int64_t>> scores_of(n);
  for (const TEntry& tournament : tournaments) {
    TPickBytes occupants;
    // Turns the tournament's origins into the occupant bytes that ScoreEntrySlowly scores against.
    std::copy(tournament.Origin.begin(), tournament.Origin.end(), occupants.Byte);
    std::vector<std::int64_t> scores(n);
    for (size_t e = 0; e < n; ++e) {
      scores[e] = ScoreEntrySlowly(field, scoring, entries[e], occupants);
      scores_of[e].push_back(scores[e]);
    }
    for (size_t e = 0; e < n; ++e) {
      const testing::TPlaceShare place = testing::PlaceShare(scores, e, payouts);
      paid[e] += place.Paid;
      // A first place shared by k entries adds 1/k to each of them.
      if (place.First) wins[e] += 1.0 / place.Tied;
    }
  }
  const TPoolResult result = Score(2);
  ASSERT_FALSE(result.Cancelled);
  ASSERT_EQ(result.Counted, static_cast<std::uint64_t>(kTournaments));
  // Expected score comes from the exact slot chances rather than the sampled tournaments, so it is
  // compared with DOUBLE_EQ.
  const TPickValues values = ExpectedPoints(field, chances, scoring);
  for (size_t e = 0; e < n; ++e) {
    const TPoolStanding& s = result.Standings[e];
    EXPECT_NEAR(s.WinChance, wins[e] / kTournaments, 1e-9) << "entry " << e;
    EXPECT_NEAR(s.ExpectedPayout, paid[e] / kTournaments, 1e-9) << "entry " << e;
    EXPECT_DOUBLE_EQ(s.ExpectedScore, EntryValue(values, entries[e]));
    std::sort(scores_of[e].begin(), scores_of[e].end());
    // (n + 1) / 2 - 1 is the zero-based index of the ceil(n/2)-th smallest score; with n = 3000
    // that is index 1499.
    EXPECT_EQ(s.MedianScore, scores_of[e][(kTournaments + 1) / 2 - 1]) << "entry " << e;
    // (9n + 9) / 10 computes ceil(9n/10); with n = 3000 that is 2700, so index 2699.
    EXPECT_EQ(s.P90Score, scores_of[e][(9 * kTournaments + 9) / 10 - 1]) << "entry " << e;
  }
}

TEST_F(TPool, TiedEntriesShareTheWinAndTheSharesAddUpToOne) {
  const TPoolResult result = Score(2);
  EXPECT_EQ(result.Standings[0].WinChance, result.Standings[2].WinChance);
  EXPECT_EQ(result.Standings[0].ExpectedPayout, result.Standings[2].ExpectedPayout);
  EXPECT_GT(result.Standings[0].WinChance, 0.0);
  double wins = 0, paid = 0;
  for (const TPoolStanding& s : result.Standings) {
    wins += s.WinChance;
    paid += s.ExpectedPayout;
  }
  // Every tournament's first place is split among its tied entries, so the win shares over all
  // entries sum to one.
  EXPECT_NEAR(wins, 1.0, 1e-6);
  // The six entries always fill all three paid places, so the payouts 0.5 + 0.3 + 0.2 are handed
  // out in full each time.
  EXPECT_NEAR(paid, 1.0, 1e-6);
}

// Thread counts 2, 3 and 7 are compared exactly with one thread, including 7, which does not
// divide 3000 evenly.
TEST_F(TPool, CountsDoNotDependOnTheThreadCount) {
  const TPoolResult one = Score(1);
  for (const int threads : {2, 3, 7}) {
    const TPoolResult many = Score(threads);
    for (size_t e = 0; e < entries.size(); ++e) {
      EXPECT_EQ(one.Standings[e].WinChance, many.Standings[e].WinChance) << threads;
      EXPECT_EQ(one.Standings[e].WinStandardError, many.Standings[e].WinStandardError) << threads;
      EXPECT_EQ(one.Standings[e].ExpectedPayout, many.Standings[e].ExpectedPayout) << threads;
      EXPECT_EQ(one.Standings[e].MedianScore, many.Standings[e].MedianScore) << threads;
      EXPECT_EQ(one.Standings[e].P90Score, many.Standings[e].P90Score) << threads;
    }
  }
}

TEST_F(TPool, PayoutsOutOfRangeAreRefusedBeforeAnythingIsPlayed) {
  // Refused cases: an empty table, a payout above 1, and a negative payout.
  for (const std::vector<double>& bad :
       {std::vector<double>{}, std::vector<double>{1.5}, std::vector<double>{0.5, -0.1}}) {
    payouts = bad;
    EXPECT_THROW(Score(1), TError);
  }
}

}  // namespace
}  // namespace quintrel
