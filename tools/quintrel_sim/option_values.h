// Values of options that more than one command takes, and the checks that
// give the parser one plain sentence for a value it refuses.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "format_table.h"
#include "shown_text.h"

namespace quintrel::sim_tool {

// Parses a state: decimal digits only, 0 to 4294967295.
std::optional<std::uint32_t> ParseState(const std::string& text);

// Accepts what ParseState accepts (--state).
CLI::Validator StateCheck();

// Accepts the name of a format in the table (--format).
template <typename TOutcome>
CLI::Validator FormatCheck(std::span<const TOutputFormat<TOutcome>> formats) {
  return CLI::Validator(
      [formats](std::string& text) {
        return FindFormat(formats, text) != nullptr
                   ? std::string()
                   : "'" + EscapedText(text) + "' is not a format (" +
                         FormatNames(formats, " or ") + ")";
      },
      "");
}

}  // namespace quintrel::sim_tool
