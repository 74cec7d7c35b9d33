#include "ui/window_font.h"

#include <QFile>
#include <QFontDatabase>

#include "ui/layout.h"
#include "ui/overstruck_bold.h"

namespace quintrel {

namespace {

// The foundry fontconfig reports for fonts-wine's files.
constexpr char kWineFoundry[] = "Wine";

QFont PlainWindowFont() {
  QFont font(kFontFamily);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(kFontCharHeight);
  return font;
}

// Registers fonts-wine's "MS Sans Serif" where the system lacks the family,
// with a bold face made for it, since the file holds the regular face only.
void RegisterFontOnce() {
  static const bool registered = [] {
    if (QFontDatabase::families().contains(kFontFamily)) return true;
    if (!QFile::exists(kWineSansSerifFile)) return false;
    if (QFontDatabase::addApplicationFont(kWineSansSerifFile) < 0) return false;
    QFontDatabase::addApplicationFontFromData(OverstruckBoldBdf(PlainWindowFont(), kWineFoundry));
    return true;
  }();
  (void)registered;
}

}  // namespace

QFont WindowFont() {
  RegisterFontOnce();
  return PlainWindowFont();
}

}  // namespace quintrel
