#include "ui/box_color.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>

namespace quintrel {

namespace {

// Edit boxes get the application palette of their class; the class name
// finds it before any box exists.
QPalette EditPalette() { return QApplication::palette("QLineEdit"); }

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive,
                                            QPalette::Disabled};

}  // namespace

QColor ColorValue(TColor color) {
  if (color == TColor::clSilver) return QColor(192, 192, 192);
  return EditPalette().color(QPalette::Active, QPalette::Base);
}

void PaintBox(QLineEdit& box, TColor color) {
  const QPalette standard = EditPalette();
  QPalette palette = box.palette();
  for (QPalette::ColorGroup group : kGroups) {
    const QBrush brush = color == TColor::clWindow ? standard.brush(group, QPalette::Base)
                                                   : QBrush(ColorValue(TColor::clSilver));
    palette.setBrush(group, QPalette::Base, brush);
  }
  box.setPalette(palette);
}

}  // namespace quintrel
