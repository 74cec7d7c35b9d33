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
constexpr TOutputFormat kOutputFormats[] = {
    {"text", WriteText},
    {"json", WriteJson},
};

}  // namespace

std::span<const TOutputFormat> OutputFormats() { return kOutputFormats; }

const TOutputFormat* FindOutputFormat(std::string_view name) {
  for (const TOutputFormat& format : kOutputFormats) {
    if (format.Name == name) return &format;
  }
  return nullptr;
}

std::vector<std::string> OutputFormatList() {
  std::vector<std::string> names;
  for (const TOutputFormat& format : kOutputFormats) names.emplace_back(format.Name);
  return names;
}

std::string OutputFormatNames(std::string_view separator) {
  std::string text;
  for (const TOutputFormat& format : kOutputFormats) {
    if (!text.empty()) text += separator;
    text += format.Name;
  }
  return text;
}

}  // namespace quintrel::sim_tool
