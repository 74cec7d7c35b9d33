// Values of options that more than one command takes, and the checks that
// give the parser one plain sentence for a value it refuses.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quintrel::sim_tool {

// Parses a state: decimal digits only, 0 to 4294967295.
std::optional<std::uint32_t> ParseState(const std::string& text);

// Accepts a value that `read` reads without raising TError; the refusal is
// the error's message (--scoring, --payout).
CLI::Validator ReadCheck(std::function<void(const std::string&)> read);

// Accepts what ParseState accepts (--state).
CLI::Validator StateCheck();

// The names joined by the separator: "text or csv or json", "text|csv|json".
std::string JoinedNames(const std::vector<std::string>& names, std::string_view separator);

// Accepts one of the names (--format): "'xml' is not a format (text or json)".
CLI::Validator FormatCheck(std::vector<std::string> names);

// Accepts a file name with a picture's extension, .svg, .pdf or .png in any
// case (PictureFormatOf): "'plot.jpg' does not end in .svg, .pdf or .png".
CLI::Validator PictureNameCheck();

}  // namespace quintrel::sim_tool
