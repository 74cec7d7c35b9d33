/*
 * Builds the odds window's what-if bar and the row menu that feeds it. The constructor lays out
 * two rows, results and conditions, and starts the bar hidden. Show refills both rows from the
 * lists it is given, rebuilding one framed item per condition and hiding each row that has nothing
 * to list. The bar's buttons only emit signals; the owner changes its lists and calls Show again.
 * ConditionLevels and AddConditionMenus build the Reaches and Goes out before submenus from the
 * odds on show, passing each chosen condition to a callback.
 */
#include "ui/odds_conditions_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/box_text.h"
#include "ui/odds_labels.h"

namespace quintrel {

namespace {

// "Coldwater reaches Final Four", "Harbor City goes out before Last 16".
QString ConditionText(const TOddsField& field, const TCondition& c) {
  // Levels run 1..6 while table labels are indexed 0..5, hence Level - 1; at() throws for an
  // entrant outside the field.
  const QString name = EntrantName(field.Entrants.at(static_cast<std::size_t>(c.Entrant)));
  const QString table = OddsTableLabel(c.Level - 1);
  return c.Kind == TConditionKind::Lock ? name + " reaches " + table
                                        : name + " goes out before " + table;
}

}  // namespace

TOddsConditionsBar::TOddsConditionsBar(QWidget* parent) : QWidget(parent) {
  setObjectName("OddsConditions");
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(0, 0, 0, 0);

  // The results: many, so one wrapping line of text rather than an item each.
  results_row_ = new QWidget;
  results_row_->setObjectName("OddsResults");
  auto* results = new QHBoxLayout(results_row_);
  results->setContentsMargins(0, 0, 0, 0);
  results_title_ = new QLabel;
  results_title_->setObjectName("OddsResultsTitle");
  results_title_->setTextFormat(Qt::PlainText);
  // AlignTop keeps the title level with the first line when the list wraps onto several lines.
  results->addWidget(results_title_, 0, Qt::AlignTop);
  results_ = new QLabel;
  results_->setObjectName("OddsResultsList");
  results_->setTextFormat(Qt::PlainText);
  results_->setWordWrap(true);
  // Stretch 1 gives the wrapping list all the spare width.
  results->addWidget(results_, 1);
  auto* clear_results = new QPushButton("Clear results");
  clear_results->setObjectName("OddsResultsClear");
  clear_results->setToolTip("Drop the results and show the odds before any game was played");
  // The button's signal is forwarded directly as the bar's own signal.
  connect(clear_results, &QPushButton::clicked, this, &TOddsConditionsBar::ResultsCleared);
  results->addWidget(clear_results, 0, Qt::AlignTop);
  rows->addWidget(results_row_);

  conditions_row_ = new QWidget;
  auto* layout = new QHBoxLayout(conditions_row_);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* title = new QLabel("What if:");
  layout->addWidget(title);
  items_ = new QHBoxLayout;
  layout->addLayout(items_);
  chance_ = new QLabel;
  chance_->setObjectName("OddsConditionChance");
  chance_->setTextFormat(Qt::PlainText);
  layout->addWidget(chance_);
  layout->addStretch(1);
  clear_ = new QPushButton("Clear all");
  clear_->setObjectName("OddsConditionsClear");
  clear_->setToolTip("Drop every condition and show the odds of the field as it is");
  connect(clear_, &QPushButton::clicked, this, &TOddsConditionsBar::Cleared);
  layout->addWidget(clear_);
  rows->addWidget(conditions_row_);
  // The bar stays hidden until Show has a result or a condition to list.
  setVisible(false);
}

void TOddsConditionsBar::Show(const TOddsField& field, const std::vector<TCondition>& results,
                              const QString& results_note,
                              const std::vector<TCondition>& conditions, double chance) {
  QStringList reached;
  for (const TCondition& result : results) reached << ConditionText(field, result);
  // Raises the note's first letter and adds a colon, so "after the 56 games" becomes "After the 56
  // games:"; an empty note leaves the title blank.
  results_title_->setText(results_note.isEmpty()
                              ? QString()
                              : results_note.at(0).toUpper() + results_note.mid(1) + ":");
  results_->setText(reached.join(", "));
  results_row_->setVisible(!results.empty());

  // Every old condition item is taken out and deleted along with its frame before new ones are
  // built; takeAt returns null once the layout is empty.
  while (QLayoutItem* item = items_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (std::size_t k = 0; k < conditions.size(); ++k) {
    auto* frame = new QFrame;
    frame->setObjectName("OddsCondition");
    frame->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(4, 0, 0, 0);
    row->setSpacing(2);
    auto* text = new QLabel(ConditionText(field, conditions[k]));
    text->setTextFormat(Qt::PlainText);
    row->addWidget(text);
    auto* close = new QToolButton;
    close->setObjectName("OddsConditionRemove");
    close->setText(QString::fromUtf8("\u00D7"));
    close->setAutoRaise(true);
    close->setToolTip("Drop this condition");
    // The index is captured by value and matches the list passed to this call, so the owner must
    // call Show again after a removal shifts the later indices.
    const int index = static_cast<int>(k);
    connect(close, &QToolButton::clicked, this, [this, index] { emit Removed(index); });
    row->addWidget(close);
    items_->addWidget(frame);
  }
  // The chance text is set even when the row stays hidden.
  chance_->setText("this scenario has a " + PercentText(chance) + " chance");
  conditions_row_->setVisible(!conditions.empty());
  setVisible(!results.empty() || !conditions.empty());
}

// Counts the leading tables the entrant reaches with chance exactly 1.0, and offers the levels
// above them. With reach 1.0 for Last 32 and Last 16 and 0.6 for Last 8, sure is 2 and the levels
// are 3..6. An entrant sure of the title gets no levels.
std::vector<int> ConditionLevels(const TOdds& odds, int entrant) {
  const TReach& reach = odds.Reach.at(static_cast<std::size_t>(entrant));
  int sure = 0;
  while (sure < kOddsTables && reach[sure] == 1.0) ++sure;
  std::vector<int> levels;
  for (int level = sure + 1; level <= kOddsTables; ++level) levels.push_back(level);
  return levels;
}

void AddConditionMenus(QMenu& menu, const TOdds& odds, int entrant,
                       const std::function<void(const TCondition&)>& add) {
  const std::vector<int> levels = ConditionLevels(odds, entrant);
  // One pass per kind, building the Reaches submenu and then the Goes out before submenu over the
  // same levels.
  for (const auto& [kind, title, name] :
       {std::tuple{TConditionKind::Lock, "Reaches", "OddsReachesMenu"},
        std::tuple{TConditionKind::Out, "Goes out before", "OddsGoesOutMenu"}}) {
    QMenu* sub = menu.addMenu(title);
    sub->setObjectName(name);
    // With no level left, the submenu is still added but disabled.
    sub->setEnabled(!levels.empty());
    for (const int level : levels) {
      const TCondition condition{kind, entrant, level};
      // Both `add` and the condition are copied into the action's lambda, so the action does not
      // depend on the caller's function object still existing.
      sub->addAction(OddsTableLabel(level - 1), [add, condition] { add(condition); });
    }
  }
}

}  // namespace quintrel
