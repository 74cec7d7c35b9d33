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

std::string FormatNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " or ") + name;
  return text;
}

CLI::Validator FormatCheck(std::vector<std::string> names) {
  return CLI::Validator(
      [names](std::string& text) {
        if (std::find(names.begin(), names.end(), text) != names.end()) return std::string();
        return "'" + EscapedText(text) + "' is not a format (" + FormatNames(names) + ")";
      },
      "");
}

}  // namespace quintrel::sim_tool
