// The two background colours entry validation paints team-row boxes with.
// A box's background is its palette's Base colour, the colour the user sees
// behind its text.
#pragma once

#include <QColor>

class QLineEdit;

namespace quintrel {

enum class TColor {
  clWindow,  // the system's window colour: an edit box's background as created
  clSilver,  // red 192, green 192, blue 192
};

// The colour's value; clWindow is the application palette's Base for an edit
// box (active group).
QColor ColorValue(TColor color);

// Sets the box's background. clWindow gives back the application palette's
// Base in every colour group, so a box painted silver and then window looks
// as it did when it was created. Only Base changes.
void PaintBox(QLineEdit& box, TColor color);

}  // namespace quintrel
