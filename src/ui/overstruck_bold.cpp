#include "ui/overstruck_bold.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace quintrel {

namespace {

QByteArray Number(int value) { return QByteArray::number(value); }

bool Ink(const QImage& image, int x, int y) {
  return x >= 0 && x < image.width() && qGray(image.pixel(x, y)) < 128;
}

// One glyph: the regular glyph drawn once, then each row OR-ed with itself
// shifted one pixel right.
QByteArray GlyphRecord(const QFont& regular, const QFontMetrics& metrics, int code) {
  const QString text(QChar(static_cast<char16_t>(code)));
  const int width = metrics.horizontalAdvance(text) + 1;
  const int height = metrics.ascent() + metrics.descent();
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setFont(regular);
    painter.setPen(Qt::black);
    painter.drawText(0, metrics.ascent(), text);
  }
  QByteArray record = "STARTCHAR U+" + QByteArray::number(code, 16) + "\nENCODING " +
                      Number(code) + "\nSWIDTH " + Number(width * 1000 / height) +
                      " 0\nDWIDTH " + Number(width) + " 0\nBBX " + Number(width) + " " +
                      Number(height) + " 0 " + Number(-metrics.descent()) + "\nBITMAP\n";
  for (int y = 0; y < height; ++y) {
    QByteArray row((width + 7) / 8, '\0');
    for (int x = 0; x < width; ++x) {
      if (Ink(image, x, y) || Ink(image, x - 1, y)) {
        row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
      }
    }
    record += row.toHex().toUpper() + "\n";
  }
  return record + "ENDCHAR\n";
}

}  // namespace

QByteArray OverstruckBoldBdf(const QFont& regular, const QByteArray& foundry) {
  const QFontMetrics metrics(regular);
  const int pixels = QFontInfo(regular).pixelSize();
  QByteArray glyphs;
  int count = 0;
  for (int code = 0x20; code <= 0xFF; ++code) {
    if (code >= 0x7F && code < 0xA0) continue;  // no printable Latin-1 characters there
    if (!metrics.inFont(QChar(static_cast<char16_t>(code)))) continue;
    glyphs += GlyphRecord(regular, metrics, code);
    ++count;
  }
  const QByteArray family = QFontInfo(regular).family().toLatin1();
  return "STARTFONT 2.1\nFONT -" + foundry + "-" + family + "-Bold-R-Normal--" + Number(pixels) +
         "-0-96-96-P-0-ISO8859-1\nSIZE " + Number(pixels * 72 / 96) + " 96 96\n" +
         "FONTBOUNDINGBOX " + Number(2 * pixels) + " " + Number(metrics.height()) + " 0 " +
         Number(-metrics.descent()) + "\nSTARTPROPERTIES 9\nFOUNDRY \"" + foundry +
         "\"\nFAMILY_NAME \"" + family + "\"\nWEIGHT_NAME \"Bold\"\nSLANT \"R\"\nPIXEL_SIZE " +
         Number(pixels) + "\nFONT_ASCENT " + Number(metrics.ascent()) + "\nFONT_DESCENT " +
         Number(metrics.descent()) +
         "\nCHARSET_REGISTRY \"ISO8859\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\nCHARS " +
         Number(count) + "\n" + glyphs + "ENDFONT\n";
}

}  // namespace quintrel
