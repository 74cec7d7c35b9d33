// The results reader on any text, against a field with decided slots of
// every kind: it either raises an input error naming the file and a line
// that exists, or gives results that can all hold together (the what-if
// conditions take them without a word) and that hold each team in its slot.
//
// Input: the results file's bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/error.h"
#include "decided_field.h"
#include "fuzz_check.h"
#include "odds/conditions.h"
#include "physical_lines.h"
#include "pool/results_file.h"
#include "sim/odds_field.h"

using namespace quintrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TOddsField field = fuzz::DecidedSlotsField(true);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<TCondition> results;
  try {
    results = ParseResults(text, "games.csv", field);
  } catch (const TError& error) {
    FUZZ_CHECK(error.Code() == kErrInvalidNumericInput);
    const std::string& message = error.Message();
    FUZZ_CHECK(message.rfind("games.csv:", 0) == 0);
    const std::int64_t line = std::stoll(message.substr(10));
    FUZZ_CHECK(line >= 1 && line <= fuzz::PhysicalLines(text));
    return 0;
  }
  const TConditionedField played = ApplyConditions(field, results);
  FUZZ_CHECK(!played.HasOuts());
  FUZZ_CHECK(ResultGames(field, results) <= 63);
  for (const TCondition& result : results) {
    FUZZ_CHECK(result.Kind == TConditionKind::Lock);
    const int origin = EntrantStart(field, result.Entrant).Origin;
    const int slot = PathSlot(result.Level, origin);
    FUZZ_CHECK(played.Field.DecidedOrigin[result.Level][slot] == origin);
    FUZZ_CHECK(played.Field.EntrantOf[result.Level][origin] == result.Entrant);
  }
  return 0;
}
