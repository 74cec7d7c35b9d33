// A bold face for a bitmap font that has none. Qt emboldens only scalable
// fonts, so the bold face is made the way Windows makes one for its bitmap
// fonts: every glyph struck twice, one pixel apart, and one pixel wider.
#pragma once

#include <QByteArray>
#include <QFont>

namespace quintrel {

// The printable Latin-1 glyphs of `regular` (a bitmap font) overstruck, as a
// BDF font of the same family, foundry and pixel size with weight "Bold",
// ready for QFontDatabase::addApplicationFontFromData. Needs the application
// object.
QByteArray OverstruckBoldBdf(const QFont& regular, const QByteArray& foundry);

}  // namespace quintrel
