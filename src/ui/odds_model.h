// The odds window's table: one row per entrant of the field (region, rank,
// name, record), then for each table its exact chance and, once a simulation
// has run, the simulated fraction beside it. Rows stay in the field's order;
// a sort proxy orders them for the view (the sort role gives raw values).
// The model alone holds the figures on show, exact and simulated: the chart
// and the window read them from it.
#pragma once

#include <QAbstractTableModel>
#include <optional>

#include "odds/exact_odds.h"
#include "sim/odds_field.h"
#include "odds/odds_simulation.h"

namespace quintrel {

class TOddsModel : public QAbstractTableModel {
 public:
  enum TColumn { kRegion, kRank, kName, kRecord, kFirstChance };
  static constexpr int kColumnCount = kFirstChance + 2 * kOddsTables;
  // The raw value a column sorts by: a number, or the name's text.
  static constexpr int kSortRole = Qt::UserRole;

  // The columns of table t (0 Last32 .. 5 Champion).
  static constexpr int ExactColumn(int t) { return kFirstChance + 2 * t; }
  static constexpr int SimulatedColumn(int t) { return kFirstChance + 2 * t + 1; }
  static bool IsSimulatedColumn(int column) {
    return column >= kFirstChance && (column - kFirstChance) % 2 == 1;
  }

  using QAbstractTableModel::QAbstractTableModel;

  // A new field with its exact odds (one line per entrant); drops any
  // simulated figures.
  void SetOdds(const TOddsField& field, const TOdds& odds);
  // Empties the table.
  void Clear();
  // Simulated figures of the same field beside the exact ones.
  void SetSimulated(const TSimulatedOdds& simulated);
  bool HasSimulated() const { return simulated_.has_value(); }
  // The simulation on show, if any: the last one completed on this field.
  const std::optional<TSimulatedOdds>& Simulated() const { return simulated_; }

  // The figure of a chance column in one row: the exact chance, or the
  // simulated fraction (-1 before a simulation). What the sort role gives.
  double Chance(int row, int column) const;

  const TOddsField& Field() const { return field_; }
  const TOdds& Odds() const { return odds_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  QVariant ChanceData(int row, int column, int role) const;

  TOddsField field_;
  TOdds odds_;
  std::optional<TSimulatedOdds> simulated_;
};

// The shade of a cell holding probability p: white for 0, deepening with p.
QColor ChanceShade(double p);

}  // namespace quintrel
