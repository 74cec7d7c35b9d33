/*
 * Implements the ratings subcommand. Define registers the games files and options. Execute reads
 * the optional team names, reads every games file into one collection, rates the teams and writes
 * the chosen format. Any TError while reading or rating ends with kExitBadUse and one line on err,
 * before any output. With --output, the report is built in memory and handed whole to
 * WriteOutputFile.
 */
#include "ratings_command.h"

#include <CLI/CLI.hpp>
#include <sstream>

#include "data/error.h"
#include "model/season_games.h"
#include "option_values.h"
#include "output_file.h"
#include "ratings_formats.h"
#include "shown_text.h"

namespace quintrel::sim_tool {

namespace {

constexpr char kName[] = "ratings";

}  // namespace

void TRatingsCommand::Define(CLI::App& command) {
  // The App pointer is kept; Define must run before Execute uses it.
  command_ = &command;
  command_
      ->add_option("GAMES", games_paths_,
                   "Games files: date,team,opponent,team_score,opponent_score,venue (columns by "
                   "header in any order and case, date optional, venue home/away/neutral or "
                   "H/A/N from the team's side), or Kaggle's compact results "
                   "Season,DayNum,WTeamID,WScore,LTeamID,LScore,WLoc,NumOT")
      ->required();
  command_
      ->add_option("--teams", teams_path_,
                   "TeamID,TeamName: the names of a Kaggle file's team ids (without it the ids "
                   "are the names)")
      ->type_name("FILE");
  command_->add_option("--season", season_, "The season a Kaggle file's games are taken from")
      ->type_name("Y");
  command_
      ->add_option("--home-advantage", home_advantage_,
                   "The home advantage in points, instead of fitting it")
      ->type_name("P")
      ->check(CLI::Range(-100.0, 100.0));
  AddOutputOptions(*command_, output_path_, force_, "the ratings");
  // The format names come from RatingsFormats, so the help, the type name and the check list the
  // same set.
  const std::vector<std::string> formats = FormatList(RatingsFormats());
  command_->add_option("--format", format_, "Output format: " + JoinedNames(formats, " or "))
      ->type_name(JoinedNames(formats, "|"))
      ->capture_default_str()
      ->check(FormatCheck(formats));
}

int TRatingsCommand::Execute(std::ostream& out, std::ostream& err) {
  const std::string prefix = MessagePrefix(kName);
  TRatingsOutcome outcome;
  try {
    TTeamNames teams;
    // Without --teams the names stay empty and the files' ids serve as names.
    if (!teams_path_.empty()) teams = ReadTeamNamesFile(teams_path_);
    TSeasonGames games;
    for (const std::string& path : games_paths_) {
      // Every file adds to the same games collection, read with the same team names and the
      // optional season, so the rating covers all files together.
      ReadSeasonGamesFile(path, {.Teams = &teams, .Season = season_}, games);
    }
    // Counted after all files are read, for the report's header line.
    outcome.Games = static_cast<int>(games.Games.size());
    outcome.Ratings = RateTeams(games, home_advantage_);
  } catch (const TError& error) {
    err << prefix << EscapedText(error.Message()) << "\n";
    return kExitBadUse;
  }
  // FormatCheck at parse time limits --format to names in RatingsFormats, and FindFormat's result
  // is dereferenced on that basis. Output goes straight to out, or into text when --output is set.
  std::ostringstream text;
  FindFormat(RatingsFormats(), format_)->Write(output_path_.empty() ? out : text, outcome);
  if (output_path_.empty()) return kExitOk;
  return WriteOutputFile(output_path_, text.str(), force_, prefix, err);
}

}  // namespace quintrel::sim_tool
