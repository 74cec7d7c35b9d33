/*
 * Test helpers for the simulator: they script the game's random draws, cap endless games, build
 * byte-exact team records and a made-up 64-team field, and record what a Run reports.
 * TScriptedDraws installs its static Next through a scoped hook, and Next hands out the script's
 * values in order. TRecordingObserver captures the generator state and both contestants at each
 * slot report. StateAfterSteps lets a test predict that state without going through the random
 * source. FillField and FieldLines both come from FieldEntry, so a field written to a file and one
 * placed in Teams stay identical.
 */
#include "sim_test_support.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "data/random.h"
#include "data/team.h"
#include "sim/game.h"
#include "sim/tournament.h"

namespace quintrel::testing {

TScriptedDraws::TScriptedDraws(std::vector<double> draws) : draws_(std::move(draws)) {}

// The hook passes the object as an untyped pointer, so this static member casts it back. used_
// counts the values consumed and is never reset.
double TScriptedDraws::Next(void* self) {
  auto* script = static_cast<TScriptedDraws*>(self);
  // Running past the script throws instead of repeating or wrapping, so a game that draws one
  // value too many fails visibly.
  if (script->used_ >= static_cast<int>(script->draws_.size())) {
    throw std::runtime_error("the game asked for more draws than the script holds");
  }
  return script->draws_[script->used_++];
}

TScopedVoidTrialLimit::TScopedVoidTrialLimit(std::uint64_t limit) { SetVoidTrialLimit(limit); }

// Passing 0 on destruction ends the lowered limit, so later tests are not capped.
TScopedVoidTrialLimit::~TScopedVoidTrialLimit() { SetVoidTrialLimit(0); }

// Both records use the largest int32 values; the header explains why this pair rarely decides a
// game.
TTeam EndlessFirstContestant() { return MakeTeam("Endless A", 2147483647, 2147483647, 2147483646); }

TTeam EndlessSecondContestant() { return MakeTeam("Endless B", 1, 2147483647, 2147483645); }

void TRecordingObserver::SlotShown(TTableId table, int slot, std::string_view name) {
  // The state and both contestants are copied at the moment of the report, not at the end of the
  // Run.
  Shown.push_back({table, slot, std::string(name), RandomState, TeamA, TeamB});
}

std::uint32_t StateAfterSteps(std::uint32_t state, std::int64_t steps) {
  for (std::int64_t i = 0; i < steps; ++i) {
    // One linear congruential step modulo 2^32. The product is taken in 64 bits and then masked,
    // so the multiply cannot overflow a 32-bit unsigned value.
    state = static_cast<std::uint32_t>((std::uint64_t{state} * 134775813u + 1u) & 0xFFFFFFFFu);
  }
  return state;
}

TTeam MakeTeam(std::string_view name, std::int32_t rank, std::int32_t wins, std::int32_t losses) {
  TTeam team;
  // Zeroing first also clears padding and the name's unused tail, so two records built with the
  // same values compare equal byte for byte.
  std::memset(&team, 0, sizeof team);
  SetName(team, name);
  team.Rank = rank;
  team.Wins = wins;
  team.Losses = losses;
  return team;
}

namespace {

struct TFieldEntry {
  char Name[8];
  std::int32_t Rank, Wins, Losses;
};

TFieldEntry FieldEntry(int k) {
  TFieldEntry entry;
  // Gives "T01".."T64", which fits Name[8] with room for the terminator.
  std::snprintf(entry.Name, sizeof entry.Name, "T%02d", k);
  // The rank cycles 1..16: k = 1 and k = 17 both give rank 1, so each run of 16 positions holds
  // every rank once.
  entry.Rank = (k - 1) % 16 + 1;
  // For k = 1 this gives wins 21 and losses 7. Wins stay within 14..30 and losses within 2..14.
  entry.Wins = 14 + (k * 7) % 17;
  entry.Losses = 2 + (k * 5) % 13;
  return entry;
}

}  // namespace

void FillField() {
  for (int k = 1; k <= kTeamCount; ++k) {
    const TFieldEntry e = FieldEntry(k);
    // Teams is filled from index 1, so index 0 keeps whatever it held before.
    Teams[k] = MakeTeam(e.Name, e.Rank, e.Wins, e.Losses);
  }
}

std::string FieldLines() {
  std::string text;
  for (int k = 1; k <= kTeamCount; ++k) {
    const TFieldEntry e = FieldEntry(k);
    text += std::string(e.Name) + "," + std::to_string(e.Rank) + "," + std::to_string(e.Wins) +
            "," + std::to_string(e.Losses) + ",\r\n";
  }
  return text;
}

std::string TableBytes(TTableId table) {
  const auto records = TableRecords(table);
  // Copies the table's whole span as raw bytes, padding included, so any change to any record
  // shows up when two copies are compared.
  return std::string(reinterpret_cast<const char*>(records.data()), records.size_bytes());
}

void RunLikeTheButton(std::string_view seed_text, TRunObserver& observer) {
  // A default-constructed TBracketSource is passed as the field's source.
  PlayRun(seed_text, TBracketSource{}, observer);
}

}  // namespace quintrel::testing
