/*
 * The text helpers the pool's CSV readers share: ASCII lowering, trimming, quote-aware column
 * splitting, numbered line iteration and a whole-file read that raises an input/output error on
 * failure.
 */
#include "pool/csv_lines.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "data/error.h"

namespace quintrel {

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    // Only A to Z change, so bytes of multibyte UTF-8 characters are never altered.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string_view TrimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> CsvColumns(std::string_view line) {
  // Starts with one column, so an empty line gives one empty column and a trailing comma gives an
  // empty last one.
  std::vector<std::string> columns(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // Inside quotes, "" becomes one literal quote. Any other quote only toggles quoting and is not
    // kept: a,"b,""c""" gives a and b,"c".
    if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
      columns.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      columns.emplace_back();
    } else {
      columns.back() += c;
    }
  }
  return columns;
}

void ForEachCsvLine(std::string_view text,
                    const std::function<void(int number, std::string_view line)>& take) {
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == text.npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Blank lines still count, so numbers match the file's own lines; a final LF adds no extra
    // line.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!TrimSpaces(line).empty()) take(number, line);
  }
}

std::string ReadTextFile(const std::string& path) {
  // Cleared first so that a stale errno is not reported as the reason.
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  if (file) text << file.rdbuf();
  if (!file || file.bad()) {
    const int reason = errno;
    throw TError::InputOutputWithMessage(
        kErrFileNotFound,
        path + ": cannot read: " + (reason != 0 ? std::strerror(reason) : "read error"));
  }
  return text.str();
}

}  // namespace quintrel
