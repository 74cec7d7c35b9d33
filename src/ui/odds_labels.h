// How the window writes odds: table names, percentages and entrant names, the
// same in the box tooltips and the odds window.
#pragma once

#include <QString>

#include "model/game_model.h"
#include "odds/exact_odds.h"
#include "sim/odds_field.h"

namespace quintrel {

// "Last 32", "Last 16", "Last 8", "Final Four", "Finalists", "Champion" for
// table 0..5 of TReach (levels 1..6).
QString OddsTableLabel(int table);

// A probability in percent with `decimals` decimals ("96.1%"). Only 0 and 1
// are written as "0%" and "100%"; a chance that would round to either end
// says so ("<0.1%", ">99.9%"), so a possible outcome never reads as certain
// or impossible. The decimal point is "." whatever the locale.
QString PercentText(double p, int decimals = 1);

// The entrant's name as the window's boxes show names.
QString EntrantName(const TOddsEntrant& entrant);

// "29-2": the record's wins and losses.
QString WinLossText(const TTeam& record);

// "Last 32 slot 3" for a TTableSlot.
QString SlotText(const TTableSlot& slot);

// "Model: seed (k = 0.1786)": the line naming the game model odds are of
// (ModelLabel; a ratings file's name as the system names files, UTF-8).
QString ModelText(const TGameModel& model);

}  // namespace quintrel
