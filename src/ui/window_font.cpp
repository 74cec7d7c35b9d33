#include "ui/window_font.h"

#include <QFile>
#include <QFontDatabase>
#include <QStandardPaths>
#include <string>
#include <vector>

#include "ui/font_file.h"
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
    const QString file = WineSansSerifFile();
    if (file.isEmpty()) return false;
    if (QFontDatabase::addApplicationFont(file) < 0) return false;
    QFontDatabase::addApplicationFontFromData(OverstruckBoldBdf(PlainWindowFont(), kWineFoundry));
    return true;
  }();
  (void)registered;
}

}  // namespace

QString WineSansSerifFile() {
  std::vector<std::string> folders;
  for (const QString& folder : QStandardPaths::locateAll(
           QStandardPaths::GenericDataLocation, "wine/fonts", QStandardPaths::LocateDirectory)) {
    folders.push_back(QFile::encodeName(folder).toStdString());
  }
  const auto file = FindFontFile(kFontFamily, folders);
  return file ? QFile::decodeName(file->c_str()) : QString();
}

QFont WindowFont() {
  RegisterFontOnce();
  return PlainWindowFont();
}

}  // namespace quintrel
