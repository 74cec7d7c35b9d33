#include "odds_formats.h"

namespace quintrel::sim_tool {

namespace {

// A new format: a writer in a file of its own, declared in odds_formats.h,
// and a row here.
constexpr TOddsFormat kOddsFormats[] = {
    {"text", WriteOddsText},
    {"csv", WriteOddsCsv},
    {"json", WriteOddsJson},
};

}  // namespace

std::span<const TOddsFormat> OddsFormats() { return kOddsFormats; }

}  // namespace quintrel::sim_tool
