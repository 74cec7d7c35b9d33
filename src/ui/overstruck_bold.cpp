#include "ui/overstruck_bold.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <vector>

namespace quintrel {

namespace {

QByteArray Number(int value) { return QByteArray::number(value); }

struct TGlyph {
  int Code;
  int Left;   // where the regular glyph was drawn in the strip
  int Width;  // the bold advance: one pixel more than the regular one
};

// The printable Latin-1 characters the regular face holds.
std::vector<TGlyph> PlaceGlyphs(const QFontMetrics& metrics, int& strip_width) {
  std::vector<TGlyph> glyphs;
  strip_width = 0;
  for (int code = 0x20; code <= 0xFF; ++code) {
    if (code >= 0x7F && code < 0xA0) continue;  // no printable Latin-1 characters there
    const QChar character(static_cast<char16_t>(code));
    if (!metrics.inFont(character)) continue;
    const int width = metrics.horizontalAdvance(character) + 1;
    glyphs.push_back({code, strip_width, width});
    strip_width += width + 1;  // a blank column keeps neighbours apart
  }
  return glyphs;
}

// A glyph record: each row of the regular glyph OR-ed with itself shifted one
// pixel right.
QByteArray GlyphRecord(const QImage& strip, const TGlyph& glyph, int descent) {
  const int height = strip.height();
  QByteArray record = "STARTCHAR U+" + QByteArray::number(glyph.Code, 16) + "\nENCODING " +
                      Number(glyph.Code) + "\nSWIDTH " + Number(glyph.Width * 1000 / height) +
                      " 0\nDWIDTH " + Number(glyph.Width) + " 0\nBBX " + Number(glyph.Width) + " " +
                      Number(height) + " 0 " + Number(-descent) + "\nBITMAP\n";
  for (int y = 0; y < height; ++y) {
    const uchar* line = strip.constScanLine(y) + glyph.Left;
    QByteArray row((glyph.Width + 7) / 8, '\0');
    for (int x = 0; x < glyph.Width; ++x) {
      const bool ink = line[x] < 128 || (x > 0 && line[x - 1] < 128);
      if (ink) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    }
    record += row.toHex().toUpper() + "\n";
  }
  return record + "ENDCHAR\n";
}

}  // namespace

QByteArray OverstruckBoldBdf(const QFont& regular, const QByteArray& foundry) {
  const QFontMetrics metrics(regular);
  int strip_width = 0;
  const std::vector<TGlyph> glyphs = PlaceGlyphs(metrics, strip_width);

  // All glyphs drawn once into one strip; the glyph's last column stays blank
  // for the overstrike.
  QImage strip(strip_width, metrics.ascent() + metrics.descent(), QImage::Format_Grayscale8);
  strip.fill(Qt::white);
  {
    QPainter painter(&strip);
    painter.setFont(regular);
    painter.setPen(Qt::black);
    for (const TGlyph& glyph : glyphs) {
      painter.drawText(glyph.Left, metrics.ascent(),
                       QString(QChar(static_cast<char16_t>(glyph.Code))));
    }
  }

  QByteArray records;
  for (const TGlyph& glyph : glyphs) records += GlyphRecord(strip, glyph, metrics.descent());

  const int pixels = QFontInfo(regular).pixelSize();
  const QByteArray family = QFontInfo(regular).family().toLatin1();
  return "STARTFONT 2.1\nFONT -" + foundry + "-" + family + "-Bold-R-Normal--" + Number(pixels) +
         "-0-96-96-P-0-ISO8859-1\nSIZE " + Number(pixels * 72 / 96) + " 96 96\n" +
         "FONTBOUNDINGBOX " + Number(2 * pixels) + " " + Number(strip.height()) + " 0 " +
         Number(-metrics.descent()) + "\nSTARTPROPERTIES 9\nFOUNDRY \"" + foundry +
         "\"\nFAMILY_NAME \"" + family + "\"\nWEIGHT_NAME \"Bold\"\nSLANT \"R\"\nPIXEL_SIZE " +
         Number(pixels) + "\nFONT_ASCENT " + Number(metrics.ascent()) + "\nFONT_DESCENT " +
         Number(metrics.descent()) +
         "\nCHARSET_REGISTRY \"ISO8859\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\nCHARS " +
         Number(static_cast<int>(glyphs.size())) + "\n" + records + "ENDFONT\n";
}

}  // namespace quintrel
