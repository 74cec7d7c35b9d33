#include "model/game_model.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <string>

#include "data/cp1252.h"
#include "data/error.h"
#include "odds_fields.h"
#include "test_support.h"

namespace quintrel {
namespace {

double Logit(double k, double x) { return 1 / (1 + std::exp(-k * x)); }

TEST(GameModel, NamesReadBack) {
  for (const TModelKind kind : kAllModels) EXPECT_EQ(ModelOfName(ModelName(kind)), kind);
  EXPECT_FALSE(ModelOfName("Seed").has_value());
}

// Pairs meet in the round where their paths join, with the records on their
// paths then: a decided record of its own (Last32 slot 10, rank 9, on
// origin 18's path) plays its rank from round 2 on.
TEST(GameModel, SeedChancesByPairFromTheRecordsThatMeet) {
  testing::LoadSampleField();
  testing::AddDecidedSlots();
  const TOddsField field = BuildOddsField();
  TGameModel model;
  model.Kind = TModelKind::Seed;
  model.Slope = 0.25;
  const TPairChances chances = PairChances(field, model);
  const auto rank = [](int origin) { return Teams[origin + 1].Rank; };
  struct TPair {
    int A, B, RankA, RankB;
  };
  const TPair pairs[] = {
      {0, 1, rank(0), rank(1)},    // round 1
      {2, 5, rank(2), rank(5)},    // round 2
      {0, 63, rank(0), rank(63)},  // the final
      {16, 18, rank(16), 9},       // above the decided record of its own
      {18, 40, 9, rank(40)},       // the same in a semifinal
  };
  for (const TPair& pair : pairs) {
    EXPECT_NEAR(chances.Win[pair.A][pair.B], Logit(0.25, pair.RankB - pair.RankA), 1e-15)
        << pair.A << " v " << pair.B;
    EXPECT_NEAR(chances.Win[pair.B][pair.A], 1 - chances.Win[pair.A][pair.B], 1e-15);
    EXPECT_NEAR(GameChance(field, model, std::bit_width(unsigned(pair.A ^ pair.B)), pair.A, pair.B),
                chances.Win[pair.A][pair.B], 1e-15);
  }
}

TEST(GameModel, RatingChancesFindEachTeamByNameAndNameTheOneMissing) {
  testing::LoadSampleField();
  TGameModel model;
  model.Kind = TModelKind::Rating;
  model.Scale = 4;
  model.Ratings.File = "r.csv";
  for (int t = 1; t <= kTeamCount; ++t) {
    // Names in another case, so that loose matching finds them.
    std::string name = Utf8OfBytes(NameOf(Teams[t]));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    model.Ratings.Names.push_back(name);
    model.Ratings.Ratings.push_back(t % 7);
  }
  const TPairChances chances = PairChances(BuildOddsField(), model);
  EXPECT_NEAR(chances.Win[0][1], Logit(0.25, 1 % 7 - 2 % 7), 1e-15);
  EXPECT_NEAR(chances.Win[5][60], Logit(0.25, 6 % 7 - 61 % 7), 1e-15);

  model.Ratings.Names.erase(model.Ratings.Names.begin() + 2);  // Cedar Ridge
  model.Ratings.Ratings.erase(model.Ratings.Ratings.begin() + 2);
  try {
    PairChances(BuildOddsField(), model);
    FAIL() << "no error";
  } catch (const TError& error) {
    EXPECT_EQ(error.Kind(), TErrorKind::InputOutput);
    EXPECT_NE(error.Message().find("no rating for the field's team \"Cedar Ridge\""),
              std::string::npos)
        << error.Message();
  }
}

}  // namespace
}  // namespace quintrel
