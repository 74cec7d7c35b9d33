// A command's output formats, chosen by --format: a table of writers that all
// take the command's outcome and nothing else. Each command that prints keeps
// its table in <command>_formats.h (run_formats, check_formats, odds_formats:
// the header says what each format writes) and its writers, private to it, in
// <command>_formats.cpp: a new format is a writer there and a row in the
// table; --format then accepts its name (FormatList gives the names to
// TBracketCommand::TShape).
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quintrel::sim_tool {

template <typename TOutcome>
struct TOutputFormat {
  std::string_view Name;  // the value of --format
  void (*Write)(std::ostream& out, const TOutcome& outcome);
};

// The format of that name in a table; nullptr when there is none.
template <typename TOutcome>
const TOutputFormat<TOutcome>* FindFormat(std::span<const TOutputFormat<TOutcome>> formats,
                                          std::string_view name) {
  for (const TOutputFormat<TOutcome>& format : formats) {
    if (format.Name == name) return &format;
  }
  return nullptr;
}

// The names in table order.
template <typename TOutcome>
std::vector<std::string> FormatList(std::span<const TOutputFormat<TOutcome>> formats) {
  std::vector<std::string> names;
  for (const TOutputFormat<TOutcome>& format : formats) names.emplace_back(format.Name);
  return names;
}

}  // namespace quintrel::sim_tool
