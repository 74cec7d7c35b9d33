// The odds window's what-if conditions: the bar above the table, the row
// menu that adds a condition, and the operations both call.
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QTableView>

#include "ui/error_handler.h"
#include "ui/odds_conditions_bar.h"
#include "ui/odds_model.h"
#include "ui/odds_source.h"
#include "ui/odds_window.h"

namespace quintrel {

// Each bar signal runs its operation inside RunHandler, so a TError such as BadCondition ends up
// in the error box instead of leaving the slot. This must run after table_ exists, because the row
// menu is attached to it here.
void TOddsWindow::BuildConditions() {
  conditions_ = new TOddsConditionsBar;
  connect(conditions_, &TOddsConditionsBar::Removed, this,
          [this](int index) { RunHandler([this, index] { RemoveCondition(index); }); });
  connect(conditions_, &TOddsConditionsBar::Cleared, this,
          [this] { RunHandler([this] { ClearConditions(); }); });
  connect(conditions_, &TOddsConditionsBar::ResultsCleared, this,
          [this] { RunHandler([this] { ClearResults(); }); });
  table_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(table_, &QTableView::customContextMenuRequested, this, &TOddsWindow::ShowRowMenu);
}

void TOddsWindow::ShowRowMenu(const QPoint& position) {
  const QModelIndex index = table_->indexAt(position);
  // A click outside any row, or during a simulation, opens no menu, since conditions are ignored
  // while a simulation runs.
  if (!index.isValid() || Simulating()) return;
  // The view is sorted through the proxy, so its row is mapped back to the model's row;
  // AddConditionMenus is given that entrant index, not the row on screen.
  const int entrant = proxy_->mapToSource(index).row();
  auto* menu = new QMenu(this);
  menu->setObjectName("OddsRowMenu");
  // popup() returns at once, so the menu must outlive this call; deleting it on close is what
  // frees it.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  AddConditionMenus(*menu, model_->Odds(), entrant, [this](const TCondition& condition) {
    RunHandler([this, condition] { AddCondition(condition); });
  });
  menu->popup(table_->viewport()->mapToGlobal(position));
}

const std::vector<TCondition>& TOddsWindow::Conditions() const {
  return source_.Current().Conditions;
}

void TOddsWindow::SetConditions(std::vector<TCondition> conditions) {
  // While simulating, nothing is passed to the source. Otherwise the source checks the whole list,
  // and the state it returns is shown.
  if (Simulating()) return;
  ShowState(source_.SetConditions(std::move(conditions)));
}

void TOddsWindow::AddCondition(const TCondition& condition) {
  // This is a copy of the source's list, so a rejected list leaves the conditions in force
  // unchanged.
  std::vector<TCondition> conditions = Conditions();
  conditions.push_back(condition);
  SetConditions(std::move(conditions));
}

void TOddsWindow::RemoveCondition(int index) {
  std::vector<TCondition> conditions = Conditions();
  // An index outside the list is dropped without error, for example 3 when two conditions are
  // held.
  if (index < 0 || index >= static_cast<int>(conditions.size())) return;
  conditions.erase(conditions.begin() + index);
  SetConditions(std::move(conditions));
}

void TOddsWindow::ClearConditions() { SetConditions({}); }

}  // namespace quintrel
