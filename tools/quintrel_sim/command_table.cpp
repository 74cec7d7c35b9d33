/*
 * Holds the single constant list of subcommands, each row giving a name, its --help description
 * and a function that makes a fresh command object. The row order is the order --help shows.
 * CommandTable hands the array out as a read-only span, so callers neither copy nor change it.
 * Each maker is MakeCommand instantiated for one command class, so every invocation gets a new
 * object of the matching type.
 */
#include "command_table.h"

#include "backtest_command.h"
#include "check_command.h"
#include "import_command.h"
#include "odds_command.h"
#include "pick_command.h"
#include "picture_command.h"
#include "pool_command.h"
#include "ratings_command.h"
#include "run_command.h"

namespace quintrel::sim_tool {

namespace {

// The descriptions are printed as written and describe behaviour, such as import's round-1 seed
// order or the ratings margin model, so they must change along with those commands; by that model
// a team rated 5 at home against one rated 2, with h fitted at 3, is expected to win by 5 - 2 + 3
// = 6.
constexpr TCommandRow kCommands[] = {
    {"run", "Plays one Run as the window's \"Run\" button does and prints the bracket.",
     MakeCommand<TRunCommand>},
    {"check",
     "Explains a bracket file line by line as the Run's reload reads it: where each line goes or "
     "why it is skipped, warnings for likely mistakes, errors for what would stop the Run.",
     MakeCommand<TCheckCommand>},
    {"odds",
     "Prints every team's chance of reaching each round: exact by default, or from --sims "
     "tournaments played draw for draw as the Run plays them.",
     MakeCommand<TOddsCommand>},
    {"pick",
     "Prints the bracket with the highest expected score under a pool's scoring, or with "
     "--pool-size the bracket most likely to win a pool.",
     MakeCommand<TPickCommand>},
    {"pool",
     "Scores entry files (as `pick --format csv` writes them) and pool files of named entries "
     "over simulated tournaments: each one's chance to win the pool and its scores.",
     MakeCommand<TPoolCommand>},
    {"import",
     "Builds the field from a spreadsheet's CSV and writes it as brackets.txt's 64 team lines "
     "(Name,Rank,Wins,Losses, in Windows-1252 with CR LF) in bracket order: the regions in the "
     "order of --regions, within each the round-1 pairs by seed, 1-16, 8-9, 5-12, 4-13, 6-11, "
     "3-14, 7-10, 2-15. Errors and warnings name the CSV line, like check's. Errors in the CSV "
     "count as bad input: exit status 1, and nothing is written.",
     MakeCommand<TImportCommand>},
    {"picture",
     "Draws the whole bracket on one page as SVG, PDF or PNG: the field with every team's chance "
     "to become champion, with --state the tournament a Run from that state plays, or with "
     "--entry and --results an entry's picks marked right or wrong and its score so far.",
     MakeCommand<TPictureCommand>},
    {"ratings",
     "Rates every team of a season from its games: least squares on each game's score margin "
     "(margin = rating - opponent's rating + h at home, - h away), the home advantage h "
     "fitted, a small pull toward average for teams with few games. A rating is points per "
     "game better than an average team on a neutral court; the CSV is a ratings file for "
     "--ratings. Bad input is named by file and line: exit status 1, nothing written.",
     MakeCommand<TRatingsCommand>},
    {"backtest",
     "Scores game models on the real games of past tournaments: for every game, each model's "
     "chance that one team beats the other given both reached it; per season and overall the "
     "log loss, Brier score, accuracy and calibration, and the real points of each model's "
     "best bracket beside picking the lower rank in every game.",
     MakeCommand<TBacktestCommand>},
};

}  // namespace

// The constexpr array converts implicitly to a span over all its rows, and its static storage
// keeps that span valid for the whole program.
std::span<const TCommandRow> CommandTable() { return kCommands; }

}  // namespace quintrel::sim_tool
