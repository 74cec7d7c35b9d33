/*
 * Makes the tooltip text of the form's name and result boxes from the shared TOddsSource.
 * TOddsTooltips maps each watched box to a level and a 0-based slot and installs itself as the
 * box's event filter. On each ToolTip event it asks the source for the current state and sets the
 * box's tooltip just before Qt shows it. A team-row box gets its entrant's lines. A result box
 * gets the lines of the entrant it names when that entrant can hold the slot, and otherwise the
 * slot's likeliest holders. A state that is not Ok gives a single "No odds" line.
 */
#include "ui/odds_tooltips.h"

#include <QEvent>
#include <QLineEdit>
#include <QTextDocument>
#include <algorithm>
#include <vector>

#include "ui/box_text.h"
#include "ui/control_map.h"
#include "ui/form.h"
#include "ui/odds_labels.h"

namespace quintrel {

namespace {

// Holders a slot's tooltip lists before it sums up the rest.
constexpr int kListedHolders = 5;

// A tooltip is plain text with one line per row; a name that looks like
// markup must not turn the whole tooltip into rich text.
QString AsTooltip(const QStringList& lines) {
  // When Qt's heuristic finds no markup, the plain joined text is used as it is. Otherwise each
  // line is escaped and joined with <br> in a pre-spaced paragraph, so the line breaks and spacing
  // survive.
  const QString text = lines.join('\n');
  if (!Qt::mightBeRichText(text)) return text;
  QStringList escaped;
  for (const QString& line : lines) escaped << line.toHtmlEscaped();
  return "<p style='white-space:pre'>" + escaped.join("<br>") + "</p>";
}

QString ErrorTooltip(const TOddsState& state) {
  return AsTooltip({"No odds: " + TextOfBytes(state.Error)});
}

}  // namespace

QString EntrantTooltip(const TOddsState& state, int entrant) {
  if (!state.Ok) return ErrorTooltip(state);
  // The at() call throws on an entrant index out of range.
  const TOddsEntrant& e = state.Field.Entrants.at(static_cast<std::size_t>(entrant));
  QStringList lines;
  lines << (e.Decided ? EntrantName(e) + " (decided: " + SlotText(*e.Decided) + ")"
                      : EntrantName(e));
  const TReach& reach = state.Odds.Reach.at(static_cast<std::size_t>(entrant));
  // One line per table, t from 0 to kOddsTables - 1, each with the entrant's reach of that table.
  for (int t = 0; t < kOddsTables; ++t) lines << OddsTableLabel(t) + " " + PercentText(reach[t]);
  return AsTooltip(lines);
}

int EntrantInSlot(const TOddsField& field, int level, int slot, std::string_view name) {
  // A slot at a level covers origins from slot << level up to (slot + 1) << level, exclusive; for
  // example, level 2, slot 3 covers origins 12 to 15. Origins marked impossible are skipped.
  for (int origin = slot << level; origin < (slot + 1) << level; ++origin) {
    if (!field.Possible[level][origin]) continue;
    const int entrant = field.EntrantOf[level][origin];
    if (NameOf(field.Entrants[static_cast<std::size_t>(entrant)].Record) == name) return entrant;
  }
  return -1;
}

QString SlotTooltip(const TOddsState& state, int level, int slot) {
  if (!state.Ok) return ErrorTooltip(state);
  struct THolder {
    int Entrant;
    double Chance;
  };
  std::vector<THolder> holders;
  for (int origin = slot << level; origin < (slot + 1) << level; ++origin) {
    if (!state.Field.Possible[level][origin]) continue;
    const int entrant = state.Field.EntrantOf[level][origin];
    // The chance of holding a level's slot is the entrant's reach in table level - 1. Entrants
    // with no chance are not listed.
    const double chance = state.Odds.Reach[static_cast<std::size_t>(entrant)][level - 1];
    if (chance > 0.0) holders.push_back({entrant, chance});
  }
  // The stable sort keeps origin order among equal chances.
  std::stable_sort(holders.begin(), holders.end(),
                   [](const THolder& a, const THolder& b) { return a.Chance > b.Chance; });
  QStringList lines{SlotText(LevelSlot(level, slot))};
  double rest = 0.0;
  // The first five are listed; the rest are summed. With 8 holders, five lines follow, then "3
  // others" with the sum of the last three chances.
  for (std::size_t i = 0; i < holders.size(); ++i) {
    if (i < kListedHolders) {
      lines << EntrantName(state.Field.Entrants[static_cast<std::size_t>(holders[i].Entrant)]) +
                   " " + PercentText(holders[i].Chance);
    } else {
      rest += holders[i].Chance;
    }
  }
  if (holders.size() > kListedHolders) {
    lines << QString::number(holders.size() - kListedHolders) + " others " + PercentText(rest);
  }
  return AsTooltip(lines);
}

TOddsTooltips::TOddsTooltips(TForm1& form, TOddsSource& source) : source_(source) {
  // Team row k, counted from 1, is level 0, slot k - 1.
  for (int k = 1; k <= kTeamCount; ++k) targets_[form.Edit(RowBoxes(k).Name)] = {0, k - 1};
  for (int level = 1; level < kLevels; ++level) {
    for (int j = 1; j <= LevelSlots(level); ++j) {
      // Result box j of a level is that level's slot j - 1.
      targets_[form.Edit(ResultBox(kLevelTable[level], j))] = {level, j - 1};
    }
  }
  for (const auto& [box, target] : targets_) box->installEventFilter(this);
}

QString TOddsTooltips::TooltipFor(QLineEdit* box) {
  const auto found = targets_.find(box);
  if (found == targets_.end()) return {};
  const TTarget& target = found->second;
  const TOddsState& state = source_.Current();
  if (target.Level == 0) return EntrantTooltip(state, target.Slot);
  // Result boxes need the field below, so an error state stops here. Rows get the error from
  // EntrantTooltip.
  if (!state.Ok) return ErrorTooltip(state);
  // An empty box names nobody (though a record with an empty name exists).
  const int entrant = box->text().isEmpty() ? -1
                                            : EntrantInSlot(state.Field, target.Level, target.Slot,
                                                            BytesOfText(box->text()));
  if (entrant >= 0) return EntrantTooltip(state, entrant);
  return SlotTooltip(state, target.Level, target.Slot);
}

bool TOddsTooltips::eventFilter(QObject* watched, QEvent* event) {
  // The box's own tooltip handling then shows the text just set.
  if (event->type() == QEvent::ToolTip) {
    // This filter is installed only on the boxes in targets_, and TooltipFor ignores any other
    // object.
    auto* box = static_cast<QLineEdit*>(watched);
    box->setToolTip(TooltipFor(box));
  }
  // Returning false lets the box go on to show the tooltip set here.
  return false;
}

}  // namespace quintrel
