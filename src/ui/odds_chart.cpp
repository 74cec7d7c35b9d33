/*
 * Draws an odds model's champion chances as a horizontal bar chart. ShowChampionChart first
 * deletes the series and axes a previous call added, so the chart shows only the model's current
 * figures. It then ranks the model's rows by exact champion chance and keeps the first `leaders`.
 * It builds one bar set of exact percentages and, when the model holds simulated figures, a second
 * set beside it. CategoryLabels gives each kept row an axis label that differs from all the
 * others.
 */
#include "ui/odds_chart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QHorizontalBarSeries>
#include <QSet>
#include <QValueAxis>
#include <algorithm>
#include <numeric>
#include <vector>

#include "data/regions.h"
#include "ui/odds_labels.h"
#include "ui/odds_model.h"

namespace quintrel {

namespace {

// The last table, Champion: index 5 of the six tables the labels name.
constexpr int kChampion = kOddsTables - 1;

// Category labels must differ, or the axis drops one; two entrants of the
// same name are told apart by region and rank.
QStringList CategoryLabels(const TOddsField& field, const std::vector<int>& entrants) {
  QStringList labels;
  for (const int e : entrants) {
    const TOddsEntrant& entrant = field.Entrants[static_cast<std::size_t>(e)];
    QString label = EntrantName(entrant);
    // A repeated name gets its region and rank appended, as "Name (Region Rank)"; if even that is
    // taken, primes are added until the label is new.
    if (labels.contains(label)) {
      const std::string_view region = RegionName(entrant.Region);
      label += " (" + QString::fromLatin1(region.data(), static_cast<qsizetype>(region.size())) +
               " " + QString::number(entrant.Record.Rank) + ")";
    }
    while (labels.contains(label)) label += "'";
    labels << label;
  }
  return labels;
}

}  // namespace

void ShowChampionChart(QChart& chart, const TOddsModel& model, int leaders) {
  // removeAllSeries deletes the series, but removeAxis only hands the axis back to the caller, so
  // each axis is deleted here.
  chart.removeAllSeries();
  for (QAbstractAxis* axis : chart.axes()) {
    chart.removeAxis(axis);
    delete axis;
  }
  const auto champion = [&model](int row, int column) { return model.Chance(row, column) * 100.0; };
  constexpr int kExact = TOddsModel::ExactColumn(kChampion);
  constexpr int kSimulated = TOddsModel::SimulatedColumn(kChampion);
  // Row indices sorted by exact champion chance, highest first; stable_sort keeps the field's
  // order among ties.
  std::vector<int> order(static_cast<std::size_t>(model.rowCount()));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&model](int a, int b) {
    return model.Chance(a, kExact) > model.Chance(b, kExact);
  });
  // Keeps at most `leaders` rows; a smaller model keeps all of its rows, and an empty one keeps
  // none.
  order.resize(std::min<std::size_t>(order.size(), static_cast<std::size_t>(leaders)));
  // A horizontal bar chart draws its first category at the bottom.
  std::reverse(order.begin(), order.end());
  chart.setTitle(order.empty()
                     ? QString()
                     : "Champion chances of the leading " + QString::number(order.size()));
  // An empty model leaves the chart with a blank title and no series or axes.
  if (order.empty()) return;

  auto* series = new QHorizontalBarSeries;
  auto* exact = new QBarSet("Exact");
  // Tracks the largest bar over both sets so the axis fits them; a top chance of 40% gives an axis
  // of 0 to 44.
  double highest = 0.0;
  for (const int e : order) {
    const double p = champion(e, kExact);
    *exact << p;
    highest = std::max(highest, p);
  }
  series->append(exact);
  if (model.HasSimulated()) {
    auto* sims = new QBarSet("Simulated");
    for (const int e : order) {
      const double p = champion(e, kSimulated);
      *sims << p;
      highest = std::max(highest, p);
    }
    series->append(sims);
  }
  chart.addSeries(series);
  // A legend is needed only when two sets must be told apart.
  chart.legend()->setVisible(model.HasSimulated());

  auto* names = new QBarCategoryAxis;
  names->append(CategoryLabels(model.Field(), order));
  chart.addAxis(names, Qt::AlignLeft);
  series->attachAxis(names);
  auto* percent = new QValueAxis;
  // With every bar at 0, the range falls back to 0 to 1 rather than an empty range.
  percent->setRange(0.0, highest > 0.0 ? highest * 1.1 : 1.0);
  percent->setLabelFormat("%.0f%%");
  chart.addAxis(percent, Qt::AlignBottom);
  series->attachAxis(percent);
}

}  // namespace quintrel
