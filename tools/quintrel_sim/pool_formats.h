// The output formats of `quintrel-sim pool`, chosen by --format.
#pragma once

#include <ostream>
#include <span>

#include "format_table.h"
#include "pool_outcome.h"

namespace quintrel::sim_tool {

using TPoolFormat = TOutputFormat<TPoolOutcome>;

// Every format, the default ("text") first: text, csv, json. The writers take the outcome and
// nothing else:
// - text: one line per entry in the order given (expected score, chance to win with
//   its standard error, expected payout, median and 90th-percentile score),
//   what the columns mean and the command that repeats the numbers.
// - csv: entry,expected_score,win_chance,expected_payout,median_score,p90_score: one
//   line per entry in the order given, numbers with 10 significant digits.
// - json: one JSON object: "N", "S", "counted", "scoring", "payouts", "entries" (each
//   with the csv's figures and "win_standard_error") and "worker_seconds"
//   (simulate, score: the workers' time, summed).
std::span<const TPoolFormat> PoolFormats();

}  // namespace quintrel::sim_tool
