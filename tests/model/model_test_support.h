// What the model tests share: CSV text split into rows as a file's would be.
#pragma once

#include <string_view>
#include <vector>

#include "storage/csv_file.h"

namespace quintrel::testing {

inline std::vector<TCsvRecord> Rows(std::string_view text) { return SplitCsv(text).Records; }

}  // namespace quintrel::testing
