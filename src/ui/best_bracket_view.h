// "Best bracket": the bracket with the highest expected score for the field
// and odds the odds window shows, under a scoring set here (points per table,
// a rank bonus), pick by pick with each pick's chance and expected points,
// its expected score beside that of picking the lower rank in every game,
// the game model the odds are of, and "Save entry..." writing it as an entry
// file (its model column naming that model). The core computes it all
// (pool/best_bracket.h, pool/entry_file.h), as for `quintrel-sim pick`.
#pragma once

#include <QWidget>
#include <optional>

#include "model/game_model.h"
#include "odds/exact_odds.h"
#include "sim/odds_field.h"
#include "pool/best_bracket.h"
#include "pool/scoring.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace quintrel {

class TBestBracketView : public QWidget {
  Q_OBJECT

 public:
  // A top-level window that stays in front of its parent.
  explicit TBestBracketView(QWidget* parent = nullptr);

  // Shows the best bracket of this field and odds (one line per entrant of
  // the field) of the game model, under the scoring in the boxes.
  void SetOdds(const TOddsField& field, const TOdds& odds, const TGameModel& model);
  // Recomputes after the scoring boxes changed; a scoring that cannot be
  // read is named in the score line and the picks are cleared.
  void Recompute();
  // "Save entry...": asks for a file (window-modal), then SaveEntryTo runs
  // guarded, an error shown in the error box.
  void SaveEntry();
  // Writes the bracket on show as an entry file (EntryCsv). A failure raises
  // the input/output error and leaves any earlier file as it was.
  void SaveEntryTo(const QString& path);

  const std::optional<TBestBracket>& Best() const { return best_; }

 private:
  TOddsField field_;
  TSlotChances chances_{};
  TModelKind model_kind_ = TModelKind::Record;
  bool have_odds_ = false;
  TScoring scoring_;
  std::optional<TBestBracket> best_;

  QLineEdit* points_ = nullptr;
  QCheckBox* rank_bonus_ = nullptr;
  QLabel* model_line_ = nullptr;
  QLabel* score_ = nullptr;
  QTableView* picks_ = nullptr;
  QStandardItemModel* model_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace quintrel
