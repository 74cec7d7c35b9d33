// The what-if conditions of the odds window: the results in force listed
// above the table with "Clear results"; the conditions in force below them,
// each with a small close button, "Clear all", and the scenario's chance
// beside them; and the right-click menu of a team's row
// that adds one ("Reaches" and "Goes out before", each with the tables above
// the team's current sure table).
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "odds/conditions.h"
#include "odds/exact_odds.h"
#include "sim/odds_field.h"

class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;

namespace quintrel {

class TOddsConditionsBar : public QWidget {
  Q_OBJECT

 public:
  explicit TOddsConditionsBar(QWidget* parent = nullptr);

  // Lists the results under `results_note` ("after the 56 games in
  // results.csv"), then the conditions and the chance that they all hold;
  // each line is hidden when it has none, the bar when both have none.
  void Show(const TOddsField& field, const std::vector<TCondition>& results,
            const QString& results_note, const std::vector<TCondition>& conditions, double chance);

 signals:
  // The close button of the condition at `index` was clicked.
  void Removed(int index);
  // "Clear all" was clicked.
  void Cleared();
  // "Clear results" was clicked.
  void ResultsCleared();

 private:
  QWidget* results_row_ = nullptr;
  QLabel* results_title_ = nullptr;
  QLabel* results_ = nullptr;
  QWidget* conditions_row_ = nullptr;
  QHBoxLayout* items_ = nullptr;
  QLabel* chance_ = nullptr;
  QPushButton* clear_ = nullptr;
};

// The tables a condition on the entrant can name: those above the highest
// table it reaches for sure under the odds on show (levels 1..6).
std::vector<int> ConditionLevels(const TOdds& odds, int entrant);

// Fills the menu of an entrant's row: "Reaches" and "Goes out before", each
// a submenu of ConditionLevels; choosing one calls `add` with the condition.
void AddConditionMenus(QMenu& menu, const TOdds& odds, int entrant,
                       const std::function<void(const TCondition&)>& add);

}  // namespace quintrel
