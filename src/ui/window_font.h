// The window font: "MS Sans Serif", 8 point at 96 pixels per inch.
#pragma once

#include <QFont>
#include <QString>

namespace quintrel {

// The file of fonts-wine's "MS Sans Serif" lookalike, a bitmap font with the
// same character cell, found by fontconfig in the folders "wine/fonts" under
// the data folders ($XDG_DATA_HOME, $XDG_DATA_DIRS: /usr/share/wine/fonts on
// Debian, which keeps wine's fonts out of the system's font folders). Empty
// when none is installed.
QString WineSansSerifFile();

// "MS Sans Serif" at 11 pixels character height; where neither the system
// nor fonts-wine has it, the platform's sans-serif font of that size, without
// any message. Fontconfig's default rules hide bitmap fonts, so fonts-wine's
// file is registered with the application directly, once. Needs the
// application object.
QFont WindowFont();

}  // namespace quintrel
