// Box texts. Names are bytes of the Windows code page for Western text
// (data/cp1252.h): each byte is shown as its character and read back as the
// same byte, so any name travels unchanged between file, tables and boxes.
#pragma once

#include <QLineEdit>
#include <QString>
#include <string>
#include <string_view>

namespace quintrel {

// Each byte as its character of the code page.
QString TextOfBytes(std::string_view bytes);

// Each character as its byte of the code page; a character the code page
// cannot hold (one beyond it, also one outside the 16-bit range) becomes one
// "?".
std::string BytesOfText(const QString& text);

// Sets the box's text from bytes, scrolled to its beginning: a name longer
// than its box shows its first characters.
void SetBoxText(QLineEdit& box, std::string_view bytes);

}  // namespace quintrel
