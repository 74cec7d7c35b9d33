/*
 * Keeps the field the next Run would play and its exact odds cached in TOddsSource, computing them
 * again only when the bracket file's on-disk signature changes or, when the last read could not
 * open the file, when the tables change. Reload reads the field again and carries the previous
 * conditions and results over. It drops them when the entrants differ or when they no longer hold,
 * and stores a TError in the state instead of raising it. SetConditions, LoadResults, ClearResults
 * and SetModel each change a copy of the state and pass it to Recompute, so a computation that
 * throws leaves state_ as it was. computations_ counts each completed computation.
 */
#include "ui/odds_source.h"

#include <sys/stat.h>

#include <exception>
#include <filesystem>

#include "data/error.h"
#include "odds/next_run_field.h"
#include "pool/results_file.h"

namespace quintrel {

namespace {

// The odds of the state's field under its model after its results and under
// the conditions, into the state.
void ApplyTo(TOddsState& state, std::vector<TCondition> conditions) {
  // The state's fields are written only after this call returns, so a throw here leaves the state
  // untouched.
  TWhatIfOdds what_if = ModelOddsAfterResults(state.Field, state.Model, state.Results, conditions);
  state.Odds = std::move(what_if.Odds);
  state.ConditionChance = what_if.ConditionChance;
  state.Conditioned = std::move(what_if.Conditioned);
  state.Conditions = std::move(conditions);
}

void DropResults(TOddsState& state) {
  state.Results.clear();
  state.ResultsPath.clear();
  state.ResultGames = 0;
}

// Two fields count as the same when they have the same number of entrants with equal names at each
// position; nothing else is compared.
bool SameEntrants(const TOddsField& a, const TOddsField& b) {
  if (a.Entrants.size() != b.Entrants.size()) return false;
  for (std::size_t e = 0; e < a.Entrants.size(); ++e) {
    if (NameOf(a.Entrants[e].Record) != NameOf(b.Entrants[e].Record)) return false;
  }
  return true;
}

}  // namespace

// For example, 56 games from a file at dir/results.csv give "after the 56 games in results.csv",
// and 1 game gives "after the 1 game in results.csv".
std::string ResultsNote(const TOddsState& state) {
  if (state.Results.empty()) return {};
  const std::string name = std::filesystem::path(state.ResultsPath).filename().string();
  return "after the " + std::to_string(state.ResultGames) +
         (state.ResultGames == 1 ? " game in " : " games in ") + name;
}

// A failed stat, such as for a missing file, gives the default signature with Exists false. Each
// time is folded into nanoseconds: 2 s and 5 ns give 2000000005.
TFileSignature SignatureOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  constexpr std::int64_t kNs = 1000000000;
  return {true,
          static_cast<std::uint64_t>(info.st_dev),
          static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::uint64_t>(info.st_size),
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * kNs + info.st_mtim.tv_nsec,
          static_cast<std::int64_t>(info.st_ctim.tv_sec) * kNs + info.st_ctim.tv_nsec};
}

// A first call or a call after Invalidate always reloads. Because of the short-circuit, the tables
// are captured only when the last read did not open the file.
const TOddsState& TOddsSource::Current() {
  if (valid_ && SignatureOf(path_) == signature_ &&
      (state_.FileOpened || CaptureTables() == tables_)) {
    return state_;
  }
  return Reload();
}

const TOddsState& TOddsSource::Reload() {
  // The signature is taken before the read: a change during the read is
  // then seen by the next request.
  signature_ = SignatureOf(path_);
  // The tables are captured too, so Current can compare them when this read finds no file.
  tables_ = CaptureTables();
  // The previous state is kept so its field, conditions and results can be compared and carried
  // over.
  TOddsState previous = std::move(state_);
  state_ = TOddsState{};
  // The model is set before the read, so a state that is not Ok still records it.
  state_.Model = model_;
  // A read error comes from the file, so it is kept like a result: the file's
  // next change (or a Run, or Reload) tries again.
  state_.FileOpened = true;
  try {
    TNextRunField next = ReadNextRunField(path_);
    state_.FileOpened = next.FileOpened;
    state_.Field = std::move(next.Field);
    std::vector<TCondition> conditions = std::move(previous.Conditions);
    state_.Results = std::move(previous.Results);
    state_.ResultsPath = std::move(previous.ResultsPath);
    state_.ResultGames = previous.ResultGames;
    // Entrants are compared only when there is something to carry over.
    if ((!conditions.empty() || !state_.Results.empty()) &&
        !SameEntrants(previous.Field, state_.Field)) {
      conditions.clear();
      DropResults(state_);
      state_.ConditionsDropped = "the field has other entrants now";
    }
    // What no longer holds goes: the what-ifs first, then the results.
    try {
      ApplyTo(state_, std::move(conditions));
    } catch (const TError& error) {
      // Any other error kind leaves through the outer catch and becomes the state's error.
      if (error.Kind() != TErrorKind::Condition) throw;
      // This message replaces any entrant note set above.
      state_.ConditionsDropped = error.Message();
      // With the conditions gone, the results alone are tried. If they fail as well, they are
      // dropped too, and the last computation is unguarded here, so any TError from it reaches the
      // outer catch.
      try {
        ApplyTo(state_, {});
      } catch (const TError& again) {
        if (again.Kind() != TErrorKind::Condition) throw;
        DropResults(state_);
        ApplyTo(state_, {});
      }
    }
    state_.Ok = true;
  } catch (const TError& error) {
    // State_ keeps whatever was set before the throw, with Ok false.
    state_.Ok = false;
    state_.Error = error.Message();
  }
  // These advance on failure too, so Current keeps returning the failed state until the file's
  // signature changes.
  valid_ = true;
  ++computations_;
  return state_;
}

const TOddsState& TOddsSource::Recompute(TOddsState next, std::vector<TCondition> conditions) {
  // The note describes a read of the file, so a computation on the field on hand clears it.
  next.ConditionsDropped.clear();
  ApplyTo(next, std::move(conditions));
  state_ = std::move(next);
  ++computations_;
  return state_;
}

const TOddsState& TOddsSource::SetConditions(std::vector<TCondition> conditions) {
  // Without odds on hand, this does nothing and returns the failed state.
  if (!state_.Ok) return state_;
  return Recompute(state_, std::move(conditions));
}

const TOddsState& TOddsSource::LoadResults(const std::string& path) {
  if (!state_.Ok) return state_;
  // Reading into a copy lets ReadResultsFile throw before state_ is touched.
  TOddsState next = state_;
  next.Results = ReadResultsFile(path, next.Field);
  next.ResultsPath = path;
  next.ResultGames = ResultGames(next.Field, next.Results);
  return Recompute(std::move(next), state_.Conditions);
}

const TOddsState& TOddsSource::ClearResults() {
  if (!state_.Ok) return state_;
  TOddsState next = state_;
  DropResults(next);
  return Recompute(std::move(next), state_.Conditions);
}

const TOddsState& TOddsSource::SetModel(TGameModel model) {
  // Current first, so a changed file is read before the new model is applied to the field on hand.
  Current();
  if (!state_.Ok) {
    model_ = std::move(model);
    // Reload computes with model_, so the new model is kept even when that read fails.
    return Reload();
  }
  TOddsState next = state_;
  next.Model = std::move(model);
  Recompute(std::move(next), state_.Conditions);
  // Model_ changes only after Recompute returned, so a throw leaves both the model and the state
  // as they were.
  model_ = state_.Model;
  return state_;
}

}  // namespace quintrel
