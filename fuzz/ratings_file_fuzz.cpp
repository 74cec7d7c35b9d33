// The ratings file reader and the name matching on any text: either an error
// naming the file, or a table of distinct names with finite ratings in which
// every name finds its own rating, and a name in other case and spacing finds
// a rating or an error naming the file.
//
// Input: a ratings CSV (team_name and rating or team_rating columns).
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/error.h"
#include "fuzz_check.h"
#include "model/rating_table.h"
#include "storage/csv_file.h"

using namespace quintrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TRatingTable table;
  try {
    table = ParseRatingTable(SplitCsv(text).Records, "ratings.csv");
  } catch (const TError& error) {
    FUZZ_CHECK(error.Message().rfind("ratings.csv", 0) == 0);
    return 0;
  }
  FUZZ_CHECK(table.Names.size() == table.Ratings.size());
  for (std::size_t i = 0; i < table.Names.size(); ++i) {
    FUZZ_CHECK(!table.Names[i].empty());
    FUZZ_CHECK(std::isfinite(table.Ratings[i]));
    FUZZ_CHECK(RatingOf(table, table.Names[i]) == table.Ratings[i]);
    std::string loose = " " + table.Names[i];
    for (char& c : loose) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    try {
      FUZZ_CHECK(std::isfinite(RatingOf(table, loose)));
    } catch (const TError& error) {
      FUZZ_CHECK(error.Message().rfind("ratings.csv", 0) == 0);
    }
  }
  return 0;
}
