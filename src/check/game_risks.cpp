#include "check/game_risks.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "check/finding_text.h"
#include "data/error.h"
#include "data/numbers.h"
#include "sim/game.h"

namespace quintrel {

namespace {

// The bracket position of a level's 0-based slot, for the levels a file fills.
int PositionOf(int level, int slot) {
  constexpr int kFirstPosition[] = {1, 65, 97};
  return kFirstPosition[level] + slot;
}

std::string ScientificText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2g", value);
  return text;
}

class TRiskFinder {
 public:
  TRiskFinder(const TOddsField& field, const TPositionLines& lines)
      : field_(field), lines_(lines) {}

  std::vector<TFinding> Run() {
    for (const TRunGame& game : RunGames()) {
      if (!field_.IsDecided(game.Round, game.Slot)) JudgeGame(game);
    }
    return std::move(findings_);
  }

 private:
  // A record that can play the game, and its chance.
  struct TSide {
    int Origin;
    double Chance;
  };

  // The line the origin's record at a level came from: the highest decided
  // slot it holds up to that level, else its Teams line.
  std::int64_t LineOf(int level, int origin) const {
    for (int decided = std::min(level, 2); decided >= 1; --decided) {
      const int slot = PathSlot(decided, origin);
      if (field_.DecidedOrigin[decided][slot] == origin) {
        return lines_[static_cast<std::size_t>(PositionOf(decided, slot) - 1)];
      }
    }
    return lines_[static_cast<std::size_t>(PositionOf(0, origin) - 1)];
  }

  void JudgeGame(const TRunGame& game) {
    const int level = game.Round - 1;
    std::vector<TSide> sides[2];
    for (int side = 0; side < 2; ++side) {
      const int source = 2 * game.Slot + side;
      for (int origin = FirstOrigin(level, source); origin < FirstOrigin(level, source + 1);
           ++origin) {
        if (!field_.Plays(game.Round, origin) || failed_[origin]) continue;
        if (const auto chance = ChanceOf(game.Round, origin)) {
          sides[side].push_back({origin, *chance});
        }
      }
    }
    for (const TSide& a : sides[0]) {
      for (const TSide& b : sides[1]) JudgePair(game.Round, a, b);
    }
  }

  // The record's chance, or nothing once it has none: reported at the first
  // round it fails in (the Run stops there) and followed no further.
  std::optional<double> ChanceOf(int round, int origin) {
    const int level = round - 1;
    const TTeam& r = field_.Occupant[level][origin];
    try {
      return WinChance(r.Rank, r.Wins, r.Losses);
    } catch (const TError& error) {
      if (error.Kind() != TErrorKind::FloatingPoint) throw;
      failed_[origin] = true;
      const bool raised = level > 0 && r.Wins != StoredRecord(level, origin).Wins;
      Report(TFindingKind::NoChance, LineOf(level, origin),
             QuotedName(NameOf(r)) + " has no chance in round " + std::to_string(round) +
                 " (rank " + FormatInt(r.Rank) + ", wins " + FormatInt(r.Wins) +
                 (raised ? " after the raises for the rounds won" : "") + ", losses " +
                 FormatInt(r.Losses) + "): the Run would stop with \"" + error.Message() + "\"");
      return std::nullopt;
    }
  }

  // The record as the file gave it: the decided slot's, or the team's.
  const TTeam& StoredRecord(int level, int origin) const {
    for (int decided = std::min(level, 2); decided >= 1; --decided) {
      const int slot = PathSlot(decided, origin);
      if (field_.DecidedOrigin[decided][slot] == origin) return field_.Occupant[decided][origin];
    }
    return field_.Occupant[0][origin];
  }

  void JudgePair(int round, const TSide& a, const TSide& b) {
    const bool endless = GameCanNeverEnd(a.Chance, b.Chance);
    const double decisive = DecisiveTrialChance(a.Chance, b.Chance);
    if (!endless && decisive >= kSlowGameChance) return;
    const int level = round - 1;
    // Reported at the first record's line (the second's when the first has
    // none), naming the other's.
    const bool first_here = LineOf(level, a.Origin) != 0;
    const int here = first_here ? a.Origin : b.Origin;
    const int there = first_here ? b.Origin : a.Origin;
    std::string message = QuotedName(NameOf(field_.Occupant[level][here])) + " and " +
                          QuotedName(NameOf(field_.Occupant[level][there])) + " (" +
                          LineRef(LineOf(level, there)) + ") can meet in round " +
                          std::to_string(round) + " in a game ";
    if (endless) {
      message +=
          "that can never end (both chances are at least the largest random draw): the Run "
          "would stop with \"Game cannot be decided\"";
      Report(TFindingKind::EndlessGame, LineOf(level, here), std::move(message));
    } else {
      message += "whose trials decide it with a chance of " + ScientificText(decisive) +
                 " each: about " + ScientificText(1.0 / decisive) +
                 " trials on average, where a usual game needs a few; such a game may also "
                 "never end, which stops the Run with \"Game cannot be decided\"";
      Report(TFindingKind::SlowGame, LineOf(level, here), std::move(message));
    }
  }

  void Report(TFindingKind kind, std::int64_t line, std::string message) {
    TFinding finding;
    finding.Line = line;
    finding.Kind = kind;
    finding.Message = std::move(message);
    findings_.push_back(std::move(finding));
  }

  const TOddsField& field_;
  const TPositionLines& lines_;
  std::array<bool, kOrigins> failed_{};
  std::vector<TFinding> findings_;
};

}  // namespace

std::vector<TFinding> FindGameRisks(const TOddsField& field, const TPositionLines& lines) {
  return TRiskFinder(field, lines).Run();
}

}  // namespace quintrel
