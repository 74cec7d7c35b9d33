// The odds window's chart: the champion chances of the leading entrants as
// horizontal bars, exact and (once simulated) simulated side by side.
#pragma once

#include <QChart>

namespace quintrel {

class TOddsModel;

inline constexpr int kChartLeaders = 12;

// Replaces the chart's series and axes with the champion chances of the
// `leaders` entrants of the model with the highest exact chance, the highest
// at the top. An empty model leaves an empty chart.
void ShowChampionChart(QChart& chart, const TOddsModel& model, int leaders = kChartLeaders);

}  // namespace quintrel
