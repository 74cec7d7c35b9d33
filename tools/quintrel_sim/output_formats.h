// The output formats of `quintrel-sim run`, chosen by --format: a table of
// writers that all take the Run's outcome and nothing else.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "format_table.h"
#include "run_outcome.h"

namespace quintrel::sim_tool {

using TRunFormat = TOutputFormat<TRunOutcome>;

// Every format, the default ("text") first.
std::span<const TRunFormat> OutputFormats();

// The format of that name; nullptr when there is none.
const TRunFormat* FindOutputFormat(std::string_view name);

// The names in table order joined by a separator.
std::string OutputFormatNames(std::string_view separator);

}  // namespace quintrel::sim_tool
