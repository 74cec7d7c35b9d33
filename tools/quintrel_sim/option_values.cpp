#include "option_values.h"

#include <algorithm>
#include <charconv>

#include "shown_text.h"

namespace quintrel::sim_tool {

std::optional<std::uint32_t> ParseState(const std::string& text) {
  std::uint32_t value = 0;
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

CLI::Validator StateCheck() {
  return CLI::Validator(
      [](std::string& text) {
        return ParseState(text)
                   ? std::string()
                   : "'" + EscapedText(text) + "' is not a whole number from 0 to 4294967295";
      },
      "");
}

CLI::Validator FormatCheck(std::vector<std::string> names) {
  return CLI::Validator(
      [names](std::string& text) {
        if (std::find(names.begin(), names.end(), text) != names.end()) return std::string();
        std::string list;
        for (const std::string& name : names) list += (list.empty() ? "" : " or ") + name;
        return "'" + EscapedText(text) + "' is not a format (" + list + ")";
      },
      "");
}

}  // namespace quintrel::sim_tool
