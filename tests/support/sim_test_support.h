// Helpers shared by the game and Run tests: scripted draws, an observer that
// records every slot report, an independent copy of the generator's step, and
// a made-up field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/random.h"
#include "data/tables.h"
#include "sim/run.h"
#include "test_support.h"

namespace quintrel::testing {

// Replaces NextReal by the given values for the guard's lifetime. Asking for
// more values than the script holds throws, so a game that would go on
// drawing fails the test instead of hanging.
class TScriptedDraws {
 public:
  explicit TScriptedDraws(std::vector<double> draws);
  TScriptedDraws(const TScriptedDraws&) = delete;
  TScriptedDraws& operator=(const TScriptedDraws&) = delete;

  int Used() const { return used_; }

 private:
  static double Next(void* self);

  std::vector<double> draws_;
  int used_ = 0;
  TScopedDrawScript hook_{&TScriptedDraws::Next, this};
};

// Lowers the game guard's void-trial limit for the guard's lifetime, so that
// a game that never ends stops after a few trials instead of 2^32.
class TScopedVoidTrialLimit {
 public:
  explicit TScopedVoidTrialLimit(std::uint64_t limit);
  ~TScopedVoidTrialLimit();
  TScopedVoidTrialLimit(const TScopedVoidTrialLimit&) = delete;
  TScopedVoidTrialLimit& operator=(const TScopedVoidTrialLimit&) = delete;
};

// The records of a game that never ends from about a third to two thirds of
// all start states, among them kEndlessGameState (as RandomState before the
// seed text "0" discards one draw): both chances succeed on only one to three
// draws of 2^32.
TTeam EndlessFirstContestant();
TTeam EndlessSecondContestant();
inline constexpr std::uint32_t kEndlessGameState = 3235216095u;

struct TShown {
  TTableId Table;
  int Slot;
  std::string Name;
  std::uint32_t StateThen;  // RandomState when the report came
  TTeam A, B;               // TeamA and TeamB of the game that filled the slot
};

class TRecordingObserver : public TRunObserver {
 public:
  void SlotShown(TTableId table, int slot, std::string_view name) override;
  std::vector<TShown> Shown;
};

// The state after `steps` steps of the generator from `state`, computed here
// from the recurrence rather than through the random source.
std::uint32_t StateAfterSteps(std::uint32_t state, std::int64_t steps);

// A record assembled the way the system assembles one: zeroed, then filled.
TTeam MakeTeam(std::string_view name, std::int32_t rank, std::int32_t wins, std::int32_t losses);

// Puts a made-up field into Teams: names "T01".."T64", ranks 1..16 in every
// region, varied records.
void FillField();

// The same field as bracket-file lines, CR LF after each.
std::string FieldLines();

// One table as raw bytes, for comparing before and after.
std::string TableBytes(TTableId table);

// What the "Run" button does apart from the display: PlayRun with the bracket
// file of the current folder.
void RunLikeTheButton(std::string_view seed_text, TRunObserver& observer);

}  // namespace quintrel::testing
