/*
 * Builds opponents' brackets for a pool in two ways. ModelOpponents plays a tournament kernel and
 * copies each tournament's occupants into an entry. RateOpponents draws each bracket from public
 * pick rates with TRateSampler, starting at the champion and working down through each slot's two
 * children. Pick rates come from CSV through RatesOfRecords, which tells the layout apart by the
 * first record, maps each row's team to an entrant and allows one row per entrant. TDraws supplies
 * the uniform numbers, so a given state always yields the same brackets.
 */
#include "pool/opponents.h"

#include <algorithm>
#include <charconv>

#include "data/cp1252.h"
#include "data/error.h"
#include "odds/condition_parse.h"
#include "odds/record_kernel.h"
#include "sim/vocabulary.h"
#include "storage/csv_file.h"

namespace quintrel {

namespace {

// The entrant a rates record names, as ResolveTeam finds it among every
// entrant; -1 with a problem otherwise.
int FindRatedEntrant(const std::vector<TTeamName>& names, const std::string& text,
                     std::string& problem) {
  const TTeamMatch match = ResolveTeam(names, text);
  if (match.Miss == TTeamMiss::None) return match.Id;
  problem = TeamMissText(names, text, match);
  // An unknown team gets a lead-in quoting the text; other misses keep only TeamMissText's words.
  if (match.Miss == TTeamMiss::Unknown) problem = "unknown team \"" + text + "\"" + problem;
  return -1;
}

TError RatesError(const std::string& name, std::int64_t line, const std::string& problem) {
  return TError::InputOutputWithMessage(kErrInvalidNumericInput,
                                        name + ":" + std::to_string(line) + ": " + problem);
}

// Uniform draws in [0, 1) from the fmix32 sequence of a state.
class TDraws {
 public:
  explicit TDraws(std::uint32_t state) : state_(state) {}
  // Draw k is TournamentStartState(state, k) scaled by 2^-32, so the sequence depends only on the
  // state and on how many draws came before.
  double Next() { return TournamentStartState(state_, next_++) * (1.0 / 4294967296.0); }

 private:
  std::uint32_t state_;
  std::uint64_t next_ = 0;
};

class TRateSampler {
 public:
  // weight_[L][o] is origin o's entrant's rate for table L (Rate column L - 1), clamped at 0, or 0
  // where the field rules o out at that level; level 0 stays 0, since Pick never draws below level
  // 1.
  TRateSampler(const TOddsField& field, const TPickRates& rates) : field_(field) {
    for (int level = 1; level < kLevels; ++level) {
      for (int origin = 0; origin < kOrigins; ++origin) {
        weight_[level][origin] =
            field.Possible[level][origin]
                ? std::max(0.0, rates.Rate[field.EntrantOf[level][origin]][level - 1])
                : 0.0;
      }
    }
  }

  // Picks the slot (level, slot): `given` the pick its parent made from
  // this side, or -1 when free; `above` the parent's level when the slot is
  // drawn beside the parent's pick (weights less the parent table's rate).
  void Pick(int level, int slot, int given, int above, TDraws& draws, TEntry& entry) const {
    // A decided slot overrides even a pick handed down by the parent.
    int pick = given;
    if (field_.IsDecided(level, slot)) {
      pick = field_.DecidedOrigin[level][slot];
    } else if (pick < 0) {
      pick = Draw(level, slot, above, draws);
    }
    entry.At(level, slot) = static_cast<std::uint8_t>(pick);
    if (level == 1) return;
    const bool decided = field_.IsDecided(level, slot);
    for (int side = 0; side < 2; ++side) {
      const int child = 2 * slot + side;
      // The child on the side the pick came up through must hold the same origin, so it gets the
      // pick as given. The other child is drawn with this level as `above`, and under a decided
      // slot both children draw with plain weights. For example, if the champion A came up through
      // Last2 slot 0, that slot gets A and slot 1 draws with rate(Last2) less rate(Champion).
      if (!decided && PathSlot(level - 1, pick) == child) {
        Pick(level - 1, child, pick, -1, draws, entry);
      } else {
        Pick(level - 1, child, -1, decided ? -1 : level, draws, entry);
      }
    }
  }

 private:
  int Draw(int level, int slot, int above, TDraws& draws) const {
    // A weighted draw over the slot's SlotWidth origins from FirstOrigin: with weights 0.6, 0.3,
    // 0.1, a draw of 0.5 falls below zero at the first origin (0.5 - 0.6), and 0.95 reaches the
    // third (0.95 - 0.6 - 0.3 - 0.1 = -0.05).
    const int first = FirstOrigin(level, slot);
    double weights[kOrigins];
    double total = 0;
    int possible = 0;
    for (int i = 0; i < SlotWidth(level); ++i) {
      const int origin = first + i;
      double w = 0;
      if (field_.Possible[level][origin]) {
        ++possible;
        w = weight_[level][origin];
        if (above > 0) w = std::max(0.0, w - weight_[above][origin]);
      }
      weights[i] = w;
      total += w;
    }
    // A total of zero, or one that is not a number, switches to an even draw in which each
    // possible origin counts 1.
    const bool even = !(total > 0);
    double target = draws.Next() * (even ? possible : total);
    int last = first;
    for (int i = 0; i < SlotWidth(level); ++i) {
      if (!field_.Possible[level][first + i]) continue;
      last = first + i;
      target -= even ? 1.0 : weights[i];
      if (target < 0) return last;
    }
    // Rounding can leave target at or above zero after the last weight; the last possible origin
    // is then taken, or first when none is possible.
    return last;
  }

  const TOddsField& field_;
  std::array<std::array<double, kOrigins>, kLevels> weight_{};
};

// The two layouts a pick-rate file may have: the columns of fractions
// (team_name, rd2_pick .. rd7_pick), or the "who picked whom" table bracket
// sites publish (Team, Seed, Region, R64 .. NCG, percentages), where every
// team of the field must have a row.
struct TRateLayout {
  const char* TeamColumn;
  const char* RateColumns[kRounds];
  bool Percent;    // "97.3%" or "97.3" for 0.973
  bool EveryTeam;  // a team of the field without a row is an error
};

constexpr TRateLayout kFractionLayout{
    "team_name",
    {"rd2_pick", "rd3_pick", "rd4_pick", "rd5_pick", "rd6_pick", "rd7_pick"},
    false,
    false};
constexpr TRateLayout kPublicLayout{"Team", {"R64", "R32", "S16", "E8", "F4", "NCG"}, true, true};

// A rate as the layout writes it, or a negative number for text that is none.
double ParseRate(std::string value, bool percent) {
  // Only the percent layout accepts a trailing %. "97.3%" and "97.3" both give 0.973, while text
  // past the number, empty text or a value outside 0..1 gives -1.
  if (percent && !value.empty() && value.back() == '%') value.pop_back();
  double rate = -1;
  const auto [end_ptr, error] = std::from_chars(value.data(), value.data() + value.size(), rate);
  if (value.empty() || error != std::errc{} || end_ptr != value.data() + value.size()) return -1;
  if (percent) rate /= 100;
  return rate >= 0 && rate <= 1 ? rate : -1;
}

TPickRates RatesOfRecords(const std::vector<TCsvRecord>& records, const std::string& name,
                          const TOddsField& field) {
  TPickRates rates;
  rates.Rate.assign(field.Entrants.size(), {});
  const std::vector<TTeamName> names = EntrantNames(field);
  // line_of holds the line of each entrant's row, 0 while it has none; it catches repeats and, for
  // the public layout, missing teams.
  std::vector<std::int64_t> line_of(field.Entrants.size(), 0);
  const TRateLayout* layout = &kFractionLayout;
  int team_column = 0;
  // Without a header the fraction layout's order holds: the team in column 0 and rd2..rd7 in
  // columns 1..6.
  std::array<int, kRounds> rate_column{1, 2, 3, 4, 5, 6};
  for (const TCsvRecord& record : records) {
    const auto fail = [&](const std::string& problem) {
      return RatesError(name, record.Line, problem);
    };
    if (&record == &records.front()) {
      // A header names the layout; without one the columns are the
      // fractions' in their order.
      bool header = false;
      for (const TRateLayout* candidate : {&kFractionLayout, &kPublicLayout}) {
        const int team = FindCsvColumn(record, candidate->TeamColumn);
        if (team < 0) continue;
        header = true;
        layout = candidate;
        team_column = team;
        for (int t = 0; t < kRounds; ++t) {
          rate_column[t] = FindCsvColumn(record, candidate->RateColumns[t]);
          // A header that names a layout's team column must also name every rate column of that
          // layout.
          if (rate_column[t] < 0) {
            throw fail(std::string("no column ") + candidate->RateColumns[t]);
          }
        }
        break;
      }
      // A first record that is no header falls through and is read as data.
      if (header) continue;
    }
    // needed is the highest column index read, so a record must have more fields than that.
    const int needed =
        std::max(team_column, *std::max_element(rate_column.begin(), rate_column.end()));
    if (static_cast<int>(record.Fields.size()) <= needed) {
      throw fail("expected team_name,rd2_pick,rd3_pick,rd4_pick,rd5_pick,rd6_pick,rd7_pick");
    }
    const std::string& team = record.Fields[static_cast<std::size_t>(team_column)];
    std::string problem;
    const int entrant = FindRatedEntrant(names, team, problem);
    if (entrant < 0) throw fail(problem);
    if (line_of[entrant] != 0) {
      throw fail("\"" + team + "\" listed again (first on line " +
                 std::to_string(line_of[entrant]) + ")");
    }
    line_of[entrant] = record.Line;
    for (int t = 0; t < kRounds; ++t) {
      const std::string value(CsvValue(record, rate_column[t]));
      const double rate = ParseRate(value, layout->Percent);
      if (rate < 0) {
        throw fail(std::string(layout->RateColumns[t]) + " \"" + value + "\" is no " +
                   (layout->Percent ? "percentage from 0 to 100" : "fraction from 0 to 1"));
      }
      rates.Rate[entrant][t] = rate;
    }
  }
  // Only entrants whose TeamSlot is above 0 are required to have a row.
  if (layout->EveryTeam) {
    for (std::size_t entrant = 0; entrant < field.Entrants.size(); ++entrant) {
      if (field.Entrants[entrant].TeamSlot > 0 && line_of[entrant] == 0) {
        throw TError::InputOutputWithMessage(
            kErrInvalidNumericInput, name + ": no row for \"" + Utf8OfBytes(names[entrant].Name) +
                                         "\"" +
                                         " (every team of the field needs one in this layout)");
      }
    }
  }
  return rates;
}

}  // namespace

std::vector<TEntry> ModelOpponents(const TOddsField& field, int count, std::uint32_t state) {
  return ModelOpponents(TRecordKernel(field), count, state);
}

std::vector<TEntry> ModelOpponents(const TTournamentKernel& kernel, int count,
                                   std::uint32_t state) {
  // Plays kernel tournaments 0..count-1 from state; the first kPicks origins of each outcome
  // become that opponent's picks.
  std::vector<TKernelOutcome> outcomes(static_cast<std::size_t>(std::max(0, count)));
  TKernelCounts counts{};
  kernel.Play(state, 0, outcomes.size(), counts, outcomes.data());
  std::vector<TEntry> opponents(static_cast<std::size_t>(count));
  for (std::size_t j = 0; j < opponents.size(); ++j) {
    std::copy(outcomes[j].Origin, outcomes[j].Origin + kPicks, opponents[j].Origin.begin());
  }
  return opponents;
}

TPickRates ParsePickRates(std::string_view text, const std::string& name, const TOddsField& field) {
  return RatesOfRecords(SplitCsvOrRaise(text, name), name, field);
}

TPickRates ReadPickRatesFile(const std::string& path, const TOddsField& field) {
  return RatesOfRecords(LoadCsvFile(path), path, field);
}

std::vector<TEntry> RateOpponents(const TOddsField& field, const TPickRates& rates, int count,
                                  std::uint32_t state) {
  const TRateSampler sampler(field, rates);
  TDraws draws(state);
  std::vector<TEntry> opponents(static_cast<std::size_t>(std::max(0, count)));
  // Each bracket starts free at the champion slot. All brackets share one draw stream, so each
  // bracket's draws depend on how many the earlier ones used.
  for (TEntry& entry : opponents) sampler.Pick(kLevels - 1, 0, -1, -1, draws, entry);
  return opponents;
}

}  // namespace quintrel
