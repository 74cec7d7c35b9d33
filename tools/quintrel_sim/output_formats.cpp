#include "output_formats.h"

#include "json_report.h"
#include "text_report.h"

namespace quintrel::sim_tool {

namespace {

void WriteText(std::ostream& out, const TRunOutcome& outcome) { out << TextReport(outcome); }

void WriteJson(std::ostream& out, const TRunOutcome& outcome) {
  out << JsonReport(outcome) << "\n";
}

// A new format: a writer above (or in a file of its own) and a row here.
constexpr TRunFormat kOutputFormats[] = {
    {"text", WriteText},
    {"json", WriteJson},
};

}  // namespace

std::span<const TRunFormat> OutputFormats() { return kOutputFormats; }

const TRunFormat* FindOutputFormat(std::string_view name) {
  return FindFormat(OutputFormats(), name);
}

std::string OutputFormatNames(std::string_view separator) {
  return FormatNames(OutputFormats(), separator);
}

}  // namespace quintrel::sim_tool
