#include "ui/window_font.h"

#include <QFile>
#include <QFontDatabase>

#include "ui/layout.h"

namespace quintrel {

namespace {

void RegisterFontOnce() {
  static const bool registered = [] {
    if (QFontDatabase::families().contains(kFontFamily)) return true;
    if (!QFile::exists(kWineSansSerifFile)) return false;
    return QFontDatabase::addApplicationFont(kWineSansSerifFile) >= 0;
  }();
  (void)registered;
}

}  // namespace

QFont WindowFont() {
  RegisterFontOnce();
  QFont font(kFontFamily);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(kFontCharHeight);
  return font;
}

}  // namespace quintrel
