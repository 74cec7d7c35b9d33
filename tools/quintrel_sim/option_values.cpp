/*
 * Parses the state value and builds parser validators. Each validator returns an empty string to
 * accept a value and a plain sentence to refuse it, with the refused text escaped.
 */
#include "option_values.h"

#include <algorithm>
#include <charconv>

#include "data/error.h"
#include "picture/render/picture_file.h"
#include "shown_text.h"

namespace quintrel::sim_tool {

std::optional<std::uint32_t> ParseState(const std::string& text) {
  std::uint32_t value = 0;
  // Rejects empty text and any leading sign or space before from_chars runs.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Trailing characters such as "12x", or a value above 4294967295 (result_out_of_range), refuse
  // the text.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

CLI::Validator ReadCheck(std::function<void(const std::string&)> read) {
  return CLI::Validator(
      [read](std::string& text) -> std::string {
        // Only TError becomes a refusal; other exceptions pass out of the validator.
        try {
          read(text);
        } catch (const TError& error) {
          return error.Message();
        }
        // An empty string tells the parser the value is valid.
        return {};
      },
      "");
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

std::string JoinedNames(const std::vector<std::string>& names, std::string_view separator) {
  std::string text;
  for (const std::string& name : names) {
    // The separator goes only between names: {"a"} gives "a", and no names give an empty string.
    if (!text.empty()) text += separator;
    text += name;
  }
  return text;
}

CLI::Validator FormatCheck(std::vector<std::string> names) {
  return CLI::Validator(
      [names](std::string& text) {
        // The match is exact and case-sensitive.
        if (std::find(names.begin(), names.end(), text) != names.end()) return std::string();
        return "'" + EscapedText(text) + "' is not a format (" + JoinedNames(names, " or ") + ")";
      },
      "");
}

CLI::Validator PictureNameCheck() {
  return CLI::Validator(
      [](std::string& text) {
        if (PictureFormatOf(text)) return std::string();
        return "'" + EscapedText(text) + "' does not end in .svg, .pdf or .png";
      },
      "");
}

}  // namespace quintrel::sim_tool
