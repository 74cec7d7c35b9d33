// A whole Run on any bracket file, served from memory: PlayRun either plays
// every game, each winner a copy of one of its two contestants, or stops with
// the game model's own errors (a floating-point error of a chance, or a game
// that cannot be decided); nothing else escapes and nothing hangs.
//
// The game guard is lowered (SetVoidTrialLimit) so that a game that never
// ends, or one whose chances are so small that it would take billions of
// trials, stops after kVoidTrials void trials with "Game cannot be decided"
// instead of running for minutes. The lowered guard also stops such slow
// games that would end: they are reported as undecided here, which this
// target accepts as a valid outcome.
//
// Input: four bytes of generator state (little-endian), then the file.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "data/error.h"
#include "data/random.h"
#include "data/tables.h"
#include "data/team.h"
#include "fuzz_check.h"
#include "memory_file_api.h"
#include "sim/game.h"
#include "sim/tournament.h"

using namespace quintrel;

namespace {

constexpr std::uint64_t kVoidTrials = 4096;

class TCountingObserver final : public TRunObserver {
 public:
  int Reloads = 0;
  int Shown = 0;
  void BracketReloaded() override { ++Reloads; }
  void SlotShown(TTableId, int, std::string_view) override { ++Shown; }
};

bool SameButWins(const TTeam& a, const TTeam& b) {
  return std::memcmp(&a, &b, offsetof(TTeam, Wins)) == 0 && a.Losses == b.Losses;
}

// Each slot of target is a copy of slot 2k - 1 or 2k of source, with one more
// win when the round raises it.
void CheckRound(TTableId source, TTableId target, bool raises_wins) {
  const auto from = TableRecords(source);
  const auto to = TableRecords(target);
  for (std::size_t k = 0; k < to.size(); ++k) {
    const TTeam& winner = to[k];
    bool found = false;
    for (const TTeam& contestant : {from[2 * k], from[2 * k + 1]}) {
      const std::int32_t wins = raises_wins ? WrapAdd(contestant.Wins, 1) : contestant.Wins;
      found = found || (SameButWins(winner, contestant) && winner.Wins == wins);
    }
    FUZZ_CHECK(found);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  static const bool guard_lowered = (SetVoidTrialLimit(kVoidTrials), true);
  (void)guard_lowered;

  fuzz::TMemoryFileApi files;
  const TScopedFileApi scoped(files);
  files.Files[kBracketFileName] = std::string(reinterpret_cast<const char*>(data) + 4, size - 4);
  RandomState = static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
                static_cast<std::uint32_t>(data[2]) << 16 |
                static_cast<std::uint32_t>(data[3]) << 24;

  TCountingObserver observer;
  TBracketSource source;
  source.MustOpen = true;
  try {
    FUZZ_CHECK(PlayRun("", source, observer) == TRunEnd::Played);
  } catch (const TError& error) {
    FUZZ_CHECK(error.Kind() == TErrorKind::FloatingPoint || error.Kind() == TErrorKind::Game);
    FUZZ_CHECK(observer.Reloads == 1);
    FUZZ_CHECK(files.OpenHandles() == 0);
    return 0;
  }
  FUZZ_CHECK(observer.Reloads == 1);
  FUZZ_CHECK(files.OpenHandles() == 0);
  // The reload empties the rounds from Last8 on, so all 15 of their games
  // are played; games into Last32 and Last16 only where the file left a slot
  // undecided.
  FUZZ_CHECK(observer.Shown >= 15 && observer.Shown <= 63);
  CheckRound(TTableId::Last16, TTableId::Last8, true);
  CheckRound(TTableId::Last8, TTableId::FinalFour, true);
  CheckRound(TTableId::FinalFour, TTableId::Finalists, true);
  CheckRound(TTableId::Finalists, TTableId::Champion, false);
  return 0;
}
