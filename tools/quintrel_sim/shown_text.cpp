/*
 * Escapes text for a terminal and quotes it for a shell so that no control character passes
 * through as itself. Both EscapedText and ShellQuoted walk the input a code point at a time with
 * DecodeUtf8, which moves pos past what it read and gives kNotUtf8 for malformed input.
 */
#include "shown_text.h"

#include <cstdio>

#include "data/cp1252.h"
#include "data/utf8.h"

namespace quintrel::sim_tool {

namespace {

bool IsControl(char32_t code_point) {
  return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
}

std::string Escape(const char* format, unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string EscapedText(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t start = pos;
    const char32_t code_point = DecodeUtf8(utf8, pos);
    if (code_point == kNotUtf8 || code_point < 0x20 || code_point == 0x7F) {
      text += Escape("\\x%02x", static_cast<unsigned char>(utf8[start]));
    } else if (IsControl(code_point)) {
      text += Escape("\\u%04x", static_cast<unsigned>(code_point));
    } else if (code_point == '\\') {
      text += "\\\\";
    } else {
      text.append(utf8.substr(start, pos - start));
    }
  }
  return text;
}

std::string ShownName(std::string_view bytes) { return EscapedText(Utf8OfBytes(bytes)); }

std::string ShellQuoted(std::string_view text) {
  bool plain = true;
  for (std::size_t pos = 0; pos < text.size() && plain;) {
    const char32_t code_point = DecodeUtf8(text, pos);
    plain = code_point != kNotUtf8 && !IsControl(code_point);
  }
  // Plain quoting keeps bytes raw, so any control or malformed sequence switches to $'...': a'b
  // gives 'a'\''b', and a tab gives $'\x09'.
  std::string quoted = plain ? "'" : "$'";
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t code_point = DecodeUtf8(text, pos);
    if (plain) {
      // Inside single quotes nothing is special except the quote itself, which closes the quotes,
      // adds an escaped quote and reopens them.
      quoted +=
          code_point == '\'' ? std::string("'\\''") : std::string(text.substr(start, pos - start));
    } else if (code_point == kNotUtf8 || IsControl(code_point)) {
      for (std::size_t i = start; i < pos; ++i) {
        quoted += Escape("\\x%02x", static_cast<unsigned char>(text[i]));
      }
    } else if (code_point == '\'' || code_point == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(code_point);
    } else {
      quoted.append(text.substr(start, pos - start));
    }
  }
  return quoted + "'";
}

}  // namespace quintrel::sim_tool
