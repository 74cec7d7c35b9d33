// Box texts. Names are bytes: each byte is shown as one character and read
// back as the same byte, so any name travels unchanged between file, tables
// and boxes.
#pragma once

#include <QLineEdit>
#include <QString>
#include <string>
#include <string_view>

namespace quintrel {

inline QString TextOfBytes(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A character beyond one byte becomes "?".
inline std::string BytesOfText(const QString& text) { return text.toLatin1().toStdString(); }

// Sets the box's text from bytes, scrolled to its beginning: a name longer
// than its box shows its first characters.
void SetBoxText(QLineEdit& box, std::string_view bytes);

}  // namespace quintrel
