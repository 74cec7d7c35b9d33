// What the pool's CSV readers (entry files, pick-rate files) share: the lines
// of a text, the columns of a line, and a file read whole.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quintrel {

// ASCII letters lowered; other bytes as they are.
std::string LowerAscii(std::string_view text);

// Without spaces and tabs at either end.
std::string_view TrimSpaces(std::string_view text);

// The columns of one CSV line: a quoted column may hold commas and doubled
// quotes.
std::vector<std::string> CsvColumns(std::string_view line);

// Calls `take(number, line)` for every line that holds more than spaces, with
// its number from 1; a line ends at LF, and a CR before it is dropped.
void ForEachCsvLine(std::string_view text,
                    const std::function<void(int number, std::string_view line)>& take);

// The whole file. A file that cannot be read raises an input/output error
// "<path>: cannot read: <reason>".
std::string ReadTextFile(const std::string& path);

}  // namespace quintrel
