/*
 * Turns odds figures into the text the window shows: table labels, percentages, entrant names,
 * records, slot names and the model line. Where a table name is needed, all of them go through the
 * same label array.
 */
#include "ui/odds_labels.h"

#include <array>
#include <cmath>

#include "ui/box_text.h"

namespace quintrel {

namespace {

constexpr std::array<const char*, kOddsTables> kTableLabels = {
    "Last 32", "Last 16", "Last 8", "Final Four", "Finalists", "Champion"};

}  // namespace

// at() throws std::out_of_range for a table outside 0..5.
QString OddsTableLabel(int table) { return QString::fromLatin1(kTableLabels.at(table)); }

QString PercentText(double p, int decimals) {
  if (p <= 0.0) return QStringLiteral("0%");
  if (p >= 1.0) return QStringLiteral("100%");
  const double percent = p * 100.0;
  // With one decimal the step is 0.1: p = 0.0004 is 0.04%, below 0.05, so it reads "<0.1%"; p =
  // 0.9996 reads ">99.9%".
  const double step = std::pow(10.0, -decimals);
  // QString::number is locale-independent: always "." as the point.
  if (percent < step / 2) return "<" + QString::number(step, 'f', decimals) + "%";
  if (percent >= 100.0 - step / 2) return ">" + QString::number(100.0 - step, 'f', decimals) + "%";
  return QString::number(percent, 'f', decimals) + "%";
}

QString EntrantName(const TOddsEntrant& entrant) { return TextOfBytes(NameOf(entrant.Record)); }

QString WinLossText(const TTeam& record) {
  return QString::number(record.Wins) + "-" + QString::number(record.Losses);
}

QString SlotText(const TTableSlot& slot) {
  // Level 0 is skipped; a table that belongs to a level is named by its odds label, and any other
  // table by its own name.
  for (int level = 1; level < kLevels; ++level) {
    if (kLevelTable[level] == slot.Table) {
      return OddsTableLabel(level - 1) + " slot " + QString::number(slot.Slot);
    }
  }
  const std::string_view table = TableName(slot.Table);
  return QString::fromLatin1(table.data(), static_cast<qsizetype>(table.size())) + " slot " +
         QString::number(slot.Slot);
}

QString ModelText(const TGameModel& model) {
  return "Model: " + QString::fromStdString(ModelLabel(model));
}

}  // namespace quintrel
