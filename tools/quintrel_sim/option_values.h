// Values of options that more than one command takes, and the checks that
// give the parser one plain sentence for a value it refuses.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quintrel::sim_tool {

// Parses a state: decimal digits only, 0 to 4294967295.
std::optional<std::uint32_t> ParseState(const std::string& text);

// Accepts what ParseState accepts (--state).
CLI::Validator StateCheck();

// The names joined: "text or csv or json".
std::string FormatNames(const std::vector<std::string>& names);

// Accepts one of the names (--format): "'xml' is not a format (text or json)".
CLI::Validator FormatCheck(std::vector<std::string> names);

}  // namespace quintrel::sim_tool
