// The box tooltips: every team-row name box and every result box tells, when
// the mouse rests on it, the chances of the entrant it shows in the field the
// next Run would play, one line per table. The text is made when the tooltip
// is asked for, from the shared odds source, so it follows the bracket file
// and the Runs without any work while nobody looks.
#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <string_view>

#include "ui/odds_source.h"

class QLineEdit;

namespace quintrel {

class TForm1;

// The entrant's tooltip: its name (and the slot it holds when decided), then
// "Last 32 96.1%" .. "Champion 18.2%".
QString EntrantTooltip(const TOddsState& state, int entrant);

// The entrant of the field whose record can hold the result slot (level 1..6,
// 0-based slot) and whose name is these bytes, the first in slot order; -1
// when none.
int EntrantInSlot(const TOddsField& field, int level, int slot, std::string_view name);

// A result slot nobody known holds yet: its table and slot, then the likeliest
// holders with their chances.
QString SlotTooltip(const TOddsState& state, int level, int slot);

class TOddsTooltips : public QObject {
 public:
  // Watches the form's 64 name boxes and 63 result boxes. Owned by the form,
  // which deletes it before the source and the boxes (see ~TForm1).
  TOddsTooltips(TForm1& form, TOddsSource& source);

  // The tooltip the box would show now; empty for a box not watched.
  QString TooltipFor(QLineEdit* box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TTarget {
    int Level;  // 0 for a team row
    int Slot;   // 0-based: the Teams slot of a row, else the result slot
  };

  TOddsSource& source_;
  std::map<QObject*, TTarget> targets_;
};

}  // namespace quintrel
