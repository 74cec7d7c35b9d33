// The odds the window shows, of the field the next Run would play, kept until
// that field can have changed. Shared by the box tooltips and the odds window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/game_model.h"
#include "odds/conditions.h"
#include "odds/exact_odds.h"
#include "sim/odds_field.h"
#include "sim/tournament.h"
#include "storage/bracket_file.h"

namespace quintrel {

// The next Run's field and its exact odds under a game model, or why there
// are none.
struct TOddsState {
  bool Ok = false;
  std::string Error;  // the error's message when not Ok
  bool FileOpened = false;
  TOddsField Field;
  TGameModel Model;  // the model the odds are of (also when not Ok)
  TOdds Odds;        // one line per entrant of Field when Ok, under the conditions
  // The what-if conditions in force (none at first), the chance that they
  // all hold in the field as it is, and the field they make, which a
  // simulation plays.
  std::vector<TCondition> Conditions;
  double ConditionChance = 1.0;
  TConditionedField Conditioned;
  // Why the conditions were dropped when the field was read again, if they were.
  std::string ConditionsDropped;
  // The games played so far in force (none at first): a lock per result of
  // the file at ResultsPath (ReadResultsFile), deciding ResultGames games.
  // The odds are those after them (ModelOddsAfterResults), the conditions'
  // chance that given them; the conditioned field has their slots decided.
  std::vector<TCondition> Results;
  std::string ResultsPath;
  int ResultGames = 0;
};

// "after the 56 games in results.csv" (the file's name only) when results
// are in force, else empty. Cannot fail.
std::string ResultsNote(const TOddsState& state);

// What identifies one version of a file on disk: an editor that saves by
// writing a new file and renaming it over the old one changes the file's
// identity, one that writes in place its size or times.
struct TFileSignature {
  bool Exists = false;
  std::uint64_t Device = 0, Inode = 0, Size = 0;
  std::int64_t ModifiedNs = 0, ChangedNs = 0;

  friend bool operator==(const TFileSignature&, const TFileSignature&) = default;
};

TFileSignature SignatureOf(const std::string& path);

class TOddsSource {
 public:
  explicit TOddsSource(std::string path = kBracketFileName) : path_(std::move(path)) {}

  // The odds, recomputed first when the bracket file's signature changed
  // since the last computation, or, when that read could not open the file,
  // when the tables changed (the next Run would then play the tables as they
  // stand). Never changes a table or box; a failure is kept in the state.
  const TOddsState& Current();

  // Recomputes now, whatever changed.
  const TOddsState& Reload();

  // Puts the conditions in force and recomputes the odds of the field on
  // hand (the file is not read again). Conditions that cannot all hold raise
  // TError::BadCondition and leave the state as it was. They live as long as
  // the source, and are dropped, with a note in the state, when a new read
  // of the field no longer has the same entrants or they no longer hold.
  const TOddsState& SetConditions(std::vector<TCondition> conditions);

  // Reads the results file at path against the field on hand
  // (ReadResultsFile) and puts its results in force in place of any before,
  // the conditions kept, recomputing the odds after them. A file that cannot
  // be read or has a mistake raises its TError (naming the file and line);
  // results the conditions cannot hold with raise TError::BadCondition;
  // either leaves the state as it was. Without odds on hand nothing
  // happens. Results are kept, and dropped, as the conditions are.
  const TOddsState& LoadResults(const std::string& path);

  // Drops the results, the conditions kept (they held with the results, so
  // they hold without). Cannot fail.
  const TOddsState& ClearResults();

  // Puts the game model in force (the Run's record model at first) and
  // recomputes the odds of the field on hand under it, the conditions kept;
  // when there are no odds on hand, the field is read again. A model that
  // fails on the field on hand (a team without a rating) raises its TError
  // and leaves the state and the model as they were. A later read of a field
  // the model fails on gives a state that is not Ok, with the error.
  const TOddsState& SetModel(TGameModel model);
  const TGameModel& Model() const { return model_; }

  // The bracket file the odds are about.
  const std::string& Path() const { return path_; }

  // Makes the next Current recompute (after a Run).
  void Invalidate() { valid_ = false; }

  // How many times the odds were computed (tests of the caching).
  int Computations() const { return computations_; }

 private:
  // Computes the odds of `next` (a changed copy of the state) under the
  // conditions and puts it in force; a failure raises and changes nothing.
  const TOddsState& Recompute(TOddsState next, std::vector<TCondition> conditions);

  std::string path_;
  bool valid_ = false;
  TFileSignature signature_;
  TTablesSnapshot tables_{};  // compared only when the file was not opened
  TOddsState state_;
  TGameModel model_;
  int computations_ = 0;
};

}  // namespace quintrel
