/*
 * Converts Latin-1 bytes to UTF-8 text.
 */
#include "latin1.h"

namespace quintrel::sim_tool {

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      // A byte of 0x80 or more takes two bytes: 0xE9 gives 0xC3 0xA9.
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

}  // namespace quintrel::sim_tool
