// The window font: "MS Sans Serif", 8 point at 96 pixels per inch.
#pragma once

#include <QFont>

namespace quintrel {

// Where Debian's fonts-wine keeps its "MS Sans Serif" lookalike, a bitmap font
// with the same character cell. Fontconfig's default rules hide bitmap fonts,
// so the file is registered with the application directly.
inline constexpr char kWineSansSerifFile[] = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// "MS Sans Serif" at 11 pixels character height; where neither the system
// nor fonts-wine has it, the platform's sans-serif font of that size. Needs
// the application object.
QFont WindowFont();

}  // namespace quintrel
