/*
 * Serves the odds window's table from three values held by TOddsModel: the field, its exact odds
 * and optional simulated figures. SetOdds resets the whole model and drops the simulation, while
 * SetSimulated only signals that the chance columns changed. data answers the four entrant columns
 * itself and hands the chance columns to ChanceData. ChanceData pairs each exact column with the
 * simulated one beside it, using the header's column arithmetic. Cells are shaded by ChanceShade,
 * and a simulated figure too far from the exact one is drawn in red.
 */
#include "ui/odds_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <cmath>

#include "data/regions.h"
#include "ui/odds_labels.h"

namespace quintrel {

namespace {

// Simulated figures further than this many standard errors from the exact
// ones are drawn red: more than chance would explain.
constexpr double kSuspectStandardErrors = 4.5;

}  // namespace

// Each channel moves from 255 toward the full colour by depth: p = 0.04 gives depth 0.2 and red
// 255 - 105 × 0.2 = 234, while p = 1 gives exactly (150, 200, 245).
QColor ChanceShade(double p) {
  // The square root lets small chances (a champion's 2%) show, while 100%
  // stays light enough for black text.
  const double depth = std::sqrt(std::clamp(p, 0.0, 1.0));
  const QColor full(150, 200, 245);
  const auto mix = [depth](int channel) {
    return static_cast<int>(std::lround(255.0 + (channel - 255.0) * depth));
  };
  return QColor(mix(full.red()), mix(full.green()), mix(full.blue()));
}

void TOddsModel::SetOdds(const TOddsField& field, const TOdds& odds) {
  // The reset tells views and the sort proxy to drop every index; the simulation belongs to the
  // old field, so it goes with it.
  beginResetModel();
  field_ = field;
  odds_ = odds;
  simulated_.reset();
  endResetModel();
}

// An empty field and empty odds give zero rows.
void TOddsModel::Clear() { SetOdds({}, {}); }

void TOddsModel::SetSimulated(const TSimulatedOdds& simulated) {
  simulated_ = simulated;
  // Only the chance columns depend on the simulation, so only they are signalled; with no rows
  // there is no valid range to signal.
  if (rowCount() > 0) {
    emit dataChanged(index(0, kFirstChance), index(rowCount() - 1, kColumnCount - 1));
  }
}

int TOddsModel::rowCount(const QModelIndex& parent) const {
  // Rows are counted from the odds, but data indexes the field's entrants by row, so the field
  // must have at least as many entrants as the odds have lines.
  return parent.isValid() ? 0 : static_cast<int>(odds_.Reach.size());
}

int TOddsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant TOddsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const TOddsEntrant& e = field_.Entrants[static_cast<std::size_t>(index.row())];
  const int column = index.column();
  if (column >= kFirstChance) return ChanceData(index.row(), column, role);

  const bool display = role == Qt::DisplayRole;
  const bool sort = role == kSortRole;
  switch (column) {
    case kRegion: {
      const std::string_view region = RegionName(e.Region);
      if (display) return QString::fromLatin1(region.data(), static_cast<qsizetype>(region.size()));
      // Regions sort by their number, not by their name.
      if (sort) return e.Region;
      break;
    }
    case kRank:
      if (display || sort) return e.Record.Rank;
      if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
      break;
    case kName:
      if (display || sort) return EntrantName(e);
      if (role == Qt::FontRole && e.Decided) {
        QFont font;
        font.setItalic(true);
        return font;
      }
      if (role == Qt::ToolTipRole && e.Decided) {
        // Names a decided entrant's slot, and adds a note when its TeamSlot is 0.
        return "Decided: holds " + SlotText(*e.Decided) +
               (e.TeamSlot == 0 ? ", a record of its own" : QString());
      }
      break;
    case kRecord:
      if (display) return WinLossText(e.Record);
      // Records sort by wins minus losses, widened to qlonglong; 29-2 sorts as 27.
      if (sort) return static_cast<qlonglong>(e.Record.Wins) - e.Record.Losses;
      break;
    default: break;
  }
  return {};
}

double TOddsModel::Chance(int row, int column) const {
  // Two columns per table from kFirstChance (4): columns 4 and 5 give t = 0, and 6 and 7 give t =
  // 1; odd offsets are the simulated columns.
  const int t = (column - kFirstChance) / 2;
  const auto r = static_cast<std::size_t>(row);
  if (!IsSimulatedColumn(column)) return odds_.Reach[r][t];
  // Before a simulation, -1 sorts unsimulated cells below every real fraction.
  return simulated_ ? simulated_->Fraction(r, t) : -1.0;
}

QVariant TOddsModel::ChanceData(int row, int column, int role) const {
  const int t = (column - kFirstChance) / 2;
  const auto r = static_cast<std::size_t>(row);
  const double exact = odds_.Reach[r][t];
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
  if (!IsSimulatedColumn(column)) {
    switch (role) {
      case Qt::DisplayRole: return PercentText(exact, 2);
      case kSortRole: return exact;
      case Qt::BackgroundRole: return QBrush(ChanceShade(exact));
      case Qt::ToolTipRole:
        return OddsTableLabel(t) + ", exact: " + QString::number(exact * 100.0, 'f', 6) + "%";
      default: return {};
    }
  }
  // Before a simulation the simulated cells are blank but still sort, by -1.
  if (!simulated_) return role == kSortRole ? QVariant(Chance(row, column)) : QVariant();
  const double p = simulated_->Fraction(r, t);
  const double error = simulated_->StandardError(r, t);
  // With no spread (p is 0 or 1) any difference is infinitely unlikely.
  const double distance = error > 0.0 ? (p - exact) / error : (p == exact ? 0.0 : INFINITY);
  switch (role) {
    case Qt::DisplayRole: return PercentText(p, 2);
    case kSortRole: return p;
    case Qt::BackgroundRole: return QBrush(ChanceShade(p));
    case Qt::ForegroundRole:
      // The absolute value flags a simulated figure that is too high or too low.
      if (std::abs(distance) > kSuspectStandardErrors) return QBrush(Qt::red);
      return {};
    case Qt::ToolTipRole:
      return OddsTableLabel(t) + ", simulated: " + QString::number(p * 100.0, 'f', 4) +
             "% \u00B1 " + QString::number(error * 100.0, 'f', 4) + "% (" +
             QString::number(simulated_->Counts[r][t]) + " of " +
             QString::number(simulated_->Tournaments) +
             ")\nexact: " + QString::number(exact * 100.0, 'f', 4) + "%, " +
             QString::number(distance, 'f', 1) + " standard errors away";
    default: return {};
  }
}

QVariant TOddsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Rows have no header text.
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) {
    switch (section) {
      case kRegion: return QStringLiteral("Region");
      case kRank: return QStringLiteral("Rank");
      case kName: return QStringLiteral("Name");
      case kRecord: return QStringLiteral("Record");
      default: break;
    }
    // Sections past the entrant columns and below kColumnCount are chance columns; a simulated
    // column adds "simulated" on a second line.
    if (section < kColumnCount) {
      const QString label = OddsTableLabel((section - kFirstChance) / 2);
      return IsSimulatedColumn(section) ? label + "\nsimulated" : label;
    }
  }
  if (role == Qt::ToolTipRole && section >= kFirstChance && section < kColumnCount) {
    const QString label = OddsTableLabel((section - kFirstChance) / 2);
    return IsSimulatedColumn(section)
               ? "The fraction of simulated tournaments that reached " + label
               : "The exact chance of reaching " + label;
  }
  return {};
}

}  // namespace quintrel
