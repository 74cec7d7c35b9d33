/*
 * Walks the bracket as a Run would, keeping for each slot every record that could stand in it, and
 * judges each game for every pair of possible opponents. Run seeds one contestant per Teams slot,
 * and PlayRound turns each round's source slots into the target table's slots. PlayGame drops
 * records with no chance and passes each cross pair to JudgePair. Report collects findings in call
 * order, so they come out round by round.
 */
#include "sim/game_risks.h"

#include <cstdio>
#include <optional>
#include <ranges>
#include <utility>

#include "data/error.h"
#include "data/numbers.h"
#include "sim/finding_text.h"
#include "sim/game.h"

namespace quintrel {

namespace {

// A record that may stand in a slot, and where it came from: the bracket
// position (1..112) of the file record it is a copy of.
struct TContestant {
  TTeam Record;
  // One of 1..112: Teams 1..64, Last32 65..96, Last16 97..112, as PositionOf numbers them.
  int Origin;
};

// Round r plays kAllTables[r - 1] into kAllTables[r]; rounds 1 to 3 skip a
// decided target, rounds 1 to 5 raise the winner's Wins.
constexpr int kRounds = 6;
constexpr bool SkipsDecided(int round) { return round <= 3; }
constexpr bool RaisesWins(int round) { return round <= 5; }

// Slot is 1-based; for example, Last32 slot 5 is position 69.
int PositionOf(TTableId table, int slot) {
  if (table == TTableId::Teams) return slot;
  if (table == TTableId::Last32) return 64 + slot;
  if (table == TTableId::Last16) return 96 + slot;
  return 0;  // later tables are never loaded
}

std::string ScientificText(double value) {
  char text[32];
  // Two significant digits: 0.000123 prints as 0.00012, and 1.5e-7 as 1.5e-07.
  std::snprintf(text, sizeof text, "%.2g", value);
  return text;
}

class TRiskFinder {
 public:
  TRiskFinder(const TTablesSnapshot& tables, const TPositionLines& lines)
      : tables_(tables), lines_(lines) {}

  std::vector<TFinding> Run() {
    std::vector<std::vector<TContestant>> slots;
    // Each Teams record starts as the only contestant of its slot, with its 1-based slot as
    // origin.
    for (int k = 1; k <= kTeamCount; ++k) {
      slots.push_back({{tables_.Records(TTableId::Teams)[static_cast<std::size_t>(k - 1)], k}});
    }
    for (int round = 1; round <= kRounds; ++round) slots = PlayRound(round, slots);
    return std::move(findings_);
  }

 private:
  // Origin is a 1-based position; 0 comes back for a position that no line filled.
  std::int64_t LineOf(int origin) const { return lines_[static_cast<std::size_t>(origin - 1)]; }

  // The records that can stand in each slot of the round's target table.
  std::vector<std::vector<TContestant>> PlayRound(
      int round, const std::vector<std::vector<TContestant>>& source) {
    const TTableId target = kAllTables[round];
    std::vector<std::vector<TContestant>> filled;
    for (int j = 1; j <= TableSlots(target); ++j) {
      const TTeam& standing = tables_.Records(target)[static_cast<std::size_t>(j - 1)];
      // A decided slot keeps its stored record alone, under its own position, and the feeders'
      // contestants go no further.
      if (SkipsDecided(round) && standing.Wins != 0) {
        filled.push_back({{standing, PositionOf(target, j)}});
        continue;
      }
      // Target slot j (from 1) is fed by source slots 2j - 1 and 2j, at indices 2j - 2 and 2j - 1:
      // j = 3 reads indices 4 and 5.
      filled.push_back(PlayGame(round, source[static_cast<std::size_t>(2 * j - 2)],
                                source[static_cast<std::size_t>(2 * j - 1)]));
    }
    return filled;
  }

  // Judges one game; returns its possible winners as the next slot holds them.
  std::vector<TContestant> PlayGame(int round, const std::vector<TContestant>& left,
                                    const std::vector<TContestant>& right) {
    std::vector<std::pair<TContestant, double>> sides[2];
    const std::vector<TContestant>* inputs[2] = {&left, &right};
    for (int side = 0; side < 2; ++side) {
      for (const TContestant& contestant : *inputs[side]) {
        // ChanceOf reports a contestant without a chance, and the contestant is dropped here, so
        // it is reported only in the first round it fails.
        if (const auto chance = ChanceOf(round, contestant)) {
          sides[side].emplace_back(contestant, *chance);
        }
      }
    }
    // Every record on one side can meet every record on the other; since paths join at one game
    // only, each pair is judged once.
    for (const auto& [a, pA] : sides[0]) {
      for (const auto& [b, pB] : sides[1]) JudgePair(round, a, pA, b, pB);
    }
    std::vector<TContestant> winners;
    // Each contestant still holding a chance may win, so the next slot holds both sides' lists.
    // Its Wins is raised with a wrapping add in every round except the final.
    for (const auto& side : sides) {
      for (TContestant contestant : side | std::views::keys) {
        if (RaisesWins(round)) contestant.Record.Wins = WrapAdd(contestant.Record.Wins, 1);
        winners.push_back(contestant);
      }
    }
    return winners;
  }

  // The contestant's chance, or nothing once it has none (reported at the
  // first round it fails in: the Run stops there).
  std::optional<double> ChanceOf(int round, const TContestant& contestant) {
    const TTeam& r = contestant.Record;
    try {
      return WinChance(r.Rank, r.Wins, r.Losses);
    } catch (const TError& error) {
      // Only a floating-point error becomes a finding; any other error leaves the finder.
      if (error.Kind() != TErrorKind::FloatingPoint) throw;
      const TTeam& stored = *BracketRecordOf(contestant.Origin);
      std::string message = QuotedName(NameOf(r)) + " has no chance in round " +
                            std::to_string(round) + " (rank " + FormatInt(r.Rank) + ", wins " +
                            FormatInt(r.Wins);
      // A Wins that differs from the file record's shows that the raises for rounds won led to the
      // failure.
      if (r.Wins != stored.Wins) message += " after the raises for the rounds won";
      message += ", losses " + FormatInt(r.Losses) + "): the Run would stop with \"" +
                 error.Message() + "\"";
      Report(TFindingKind::NoChance, LineOf(contestant.Origin), std::move(message));
      return std::nullopt;
    }
  }

  void JudgePair(int round, const TContestant& a, double pA, const TContestant& b, double pB) {
    const bool endless = GameCanNeverEnd(pA, pB);
    const double decisive = DecisiveTrialChance(pA, pB);
    // There is nothing to report when the game can end and a trial decides it often enough.
    if (!endless && decisive >= kSlowGameChance) return;
    // Reported at the first record's line, naming the other's.
    const TContestant& here = LineOf(a.Origin) != 0 ? a : b;
    const TContestant& there = &here == &a ? b : a;
    std::string message = QuotedName(NameOf(here.Record)) + " and " +
                          QuotedName(NameOf(there.Record)) + " (" + LineRef(LineOf(there.Origin)) +
                          ") can meet in round " + std::to_string(round) + " in a game ";
    if (endless) {
      message +=
          "that can never end (both chances are at least the largest random draw): the Run "
          "would stop with \"Game cannot be decided\"";
      Report(TFindingKind::EndlessGame, LineOf(here.Origin), std::move(message));
    } else {
      message += "whose trials decide it with a chance of " + ScientificText(decisive) +
                 " each: about " + ScientificText(1.0 / decisive) +
                 " trials on average, where a usual game needs a few; such a game may also "
                 "never end, which stops the Run with \"Game cannot be decided\"";
      Report(TFindingKind::SlowGame, LineOf(here.Origin), std::move(message));
    }
  }

  const TTeam* BracketRecordOf(int position) const {
    const std::optional<TBracketSlot> slot = BracketSlot(position);
    // BracketSlot maps the position back to its table and 1-based slot.
    return &tables_.Records(slot->Table)[static_cast<std::size_t>(slot->Slot - 1)];
  }

  void Report(TFindingKind kind, std::int64_t line, std::string message) {
    TFinding finding;
    finding.Line = line;
    finding.Kind = kind;
    finding.Message = std::move(message);
    findings_.push_back(std::move(finding));
  }

  const TTablesSnapshot& tables_;
  const TPositionLines& lines_;
  std::vector<TFinding> findings_;
};

}  // namespace

std::vector<TFinding> FindGameRisks(const TTablesSnapshot& tables, const TPositionLines& lines) {
  return TRiskFinder(tables, lines).Run();
}

}  // namespace quintrel
