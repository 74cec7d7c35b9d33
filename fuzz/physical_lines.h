// The lines of a text as the CSV reader counts them, for the targets that
// check the lines its records and findings name.
#pragma once

#include <cstdint>
#include <string_view>

namespace quintrel::fuzz {

// CR LF, LF and a lone CR each end one line; the text after the last line
// end is a line of its own, even when empty.
inline std::int64_t PhysicalLines(std::string_view text) {
  std::int64_t lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && i > 0 && text[i - 1] == '\r') continue;
    if (text[i] == '\r' || text[i] == '\n') ++lines;
  }
  return lines;
}

}  // namespace quintrel::fuzz
