#include "ui/box_text.h"

#include "data/cp1252.h"

namespace quintrel {

QString TextOfBytes(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  // Every character of the code page lies in the 16-bit range.
  for (const char c : bytes) {
    text += QChar(static_cast<char16_t>(CodePointOfByte(static_cast<unsigned char>(c))));
  }
  return text;
}

std::string BytesOfText(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  // Whole code points, so that a character outside the 16-bit range (two
  // UTF-16 units) is one "?", as it is one typed character.
  for (const char32_t code_point : text.toUcs4()) {
    bytes += static_cast<char>(ByteOfCodePoint(code_point));
  }
  return bytes;
}

void SetBoxText(QLineEdit& box, std::string_view bytes) {
  const QString text = TextOfBytes(bytes);
  // setText leaves the cursor at the end, which scrolls a text wider than the
  // box to its end, so the cursor goes back to the start. Setting a box to
  // the text it already holds would only cost a repaint of every row at every
  // reload, so such a box keeps its text.
  if (box.text() != text) {
    box.setText(text);
  }
  box.setCursorPosition(0);
}

}  // namespace quintrel
