/*
 * Runs the picture command. The command's options constrain each other through needs, excludes and
 * a final callback that checks combinations after parsing. Run resolves the output format first.
 * It then builds the bracket in one of two ways: a Run played from --state, or ContentBracket,
 * which draws a --pick, an --entry or the field's odds. Title, paper and width are applied to
 * every branch afterwards. The bytes are rendered to standard output or saved to a file.
 */
#include "picture_command.h"

#include <CLI/CLI.hpp>
#include <sstream>

#include "data/error.h"
#include "odds/exact_odds.h"
#include "option_values.h"
#include "pick_command.h"
#include "picture/render/picture_file.h"
#include "pool/entry_file.h"
#include "scenario_text.h"
#include "shown_text.h"
#include "sim/odds_field.h"

namespace quintrel::sim_tool {

namespace {

constexpr char kStandardOutput[] = "-";
// --format auto: the format of the output's extension, SVG on standard output.
constexpr char kAutomaticFormat[] = "auto";

// "auto" comes first, followed by every name the renderer knows, so --format accepts auto, svg,
// pdf and png.
std::vector<std::string> FormatChoices() {
  std::vector<std::string> names = {kAutomaticFormat};
  for (const std::string& name : PictureFormatNames()) names.push_back(name);
  return names;
}

// A CLI11 validator accepts a value by returning an empty string, and rejects it by returning the
// message shown.
CLI::Validator PaperCheck() {
  return CLI::Validator(
      [](const std::string& value) -> std::string {
        if (value == "a4" || value == "letter") return {};
        return "'" + EscapedText(value) + "' is not a paper (a4 or letter)";
      },
      "");
}

}  // namespace

// DefaultMayBeMissing lets a missing default brackets.txt fall back to the 64 empty records
// instead of failing.
TPictureCommand::TPictureCommand()
    : TBracketCommand({.BracketHelp = "Bracket file to draw (default: brackets.txt in the current "
                                      "folder; without it the 64 empty records a Run would play)",
                       .Formats = FormatChoices(),
                       .FormatHelp = " (auto: from the extension of --output, SVG for -)",
                       .DefaultMayBeMissing = true,
                       .EmptyFieldNote = "the picture shows the empty field"}),
      title_(kDefaultPictureTitle) {}

void TPictureCommand::DefineOptions(CLI::App& command) {
  command
      .add_option("--output", output_,
                  "The picture's file: .svg, .pdf (one landscape page) or .png; - writes SVG to "
                  "standard output")
      ->type_name("FILE")
      ->required();
  command.add_option("--title", title_, "The title on top")
      ->type_name("TEXT")
      ->capture_default_str();
  command.add_option("--paper", paper_, "The page the bracket is laid out on: a4 or letter")
      ->type_name("a4|letter")
      ->check(PaperCheck())
      ->capture_default_str();
  command
      .add_option("--width", width_,
                  "A PNG's width in pixels, " + std::to_string(kSmallestPngWidth) + " to " +
                      std::to_string(kLargestPngWidth) + " (default " +
                      std::to_string(kDefaultPngWidth) + "); the height follows the page")
      ->type_name("PX")
      ->check(CLI::Range(kSmallestPngWidth, kLargestPngWidth));
  // The --state option is kept so that --seed-text, --pick, --entry and the final callback can
  // refer to it.
  CLI::Option* state =
      command
          .add_option("--state", state_text_,
                      "Draw the tournament a Run from this random state plays, 0..4294967295, "
                      "as run --state prints it")
          ->type_name("S")
          ->check(StateCheck());
  command
      .add_option("--seed-text", run_options_.SeedText,
                  "With --state: the text of the \"Random Seed\" box, as for run")
      ->type_name("TEXT")
      ->capture_default_str()
      ->needs(state);
  CLI::Option* pick =
      command
          .add_flag("--pick", pick_,
                    "Draw the bracket with the highest expected score, as pick prints it, each "
                    "pick with its chance")
          ->excludes(state);
  AddScoringOptions(command, scoring_);
  AddConditionOptions(command, conditions_);
  // --lock and --out exist only after AddConditionOptions has run, so this line must come after
  // that call. It leaves --results usable without --pick.
  for (const char* name : {"--lock", "--out"}) command.get_option(name)->needs(pick);
  CLI::Option* entry = command
                           .add_option("--entry", entry_,
                                       "Draw an entry file, as pool reads it; with --results, "
                                       "each pick marked right, wrong or open and the score in "
                                       "the title")
                           ->type_name("FILE")
                           ->excludes(state)
                           ->excludes(pick);
  AddModelOptions(command, model_, {state, entry});
  // Results go with every picture but a Run's; the scoring with --pick, and
  // with an entry scored against results.
  const CLI::Option* results = command.get_option("--results");
  // These three names come from AddScoringOptions, so they are looked up only after it has been
  // called.
  std::vector<const CLI::Option*> scoring;
  for (const char* name : {"--scoring", "--bonus", "--rank-bonus"})
    scoring.push_back(command.get_option(name));
  // The final callback runs after every option is parsed, so each count is final. --results cannot
  // mark a Run's tournament. A scoring option needs either --pick, or --entry together with
  // --results. For example, --bonus with --entry but no --results is rejected.
  command.final_callback([results, state, pick, entry, scoring] {
    if (results->count() > 0 && state->count() > 0) {
      throw CLI::ValidationError("--results cannot go with --state");
    }
    for (const CLI::Option* option : scoring) {
      if (option->count() > 0 && pick->count() == 0 &&
          (entry->count() == 0 || results->count() == 0)) {
        throw CLI::ValidationError(option->get_name() + " needs --pick, or --entry with --results");
      }
    }
  });
  AddBracketOption();
  AddFormatOption();
}

// The branches are checked in order: --pick first, then --entry, then the plain field. The parser
// stops --pick and --entry from both being given.
TPictureBracket TPictureCommand::ContentBracket() {
  const std::string& path = Bracket().Path;
  if (pick_) {
    TPickOptions options;
    options.Scoring = scoring_.Scoring();  // checked
    options.Conditions = conditions_;
    options.Model = model_.Model();
    // The call passes no progress callback because a picture shows no meter. PoolSize stays empty,
    // so ComputePick returns the expected-score bracket.
    const TPickOutcome pick = ComputePick(options, Bracket(), {});
    TPictureBracket bracket = EntryBracket(pick.Field, pick.Entry, &pick.Chances);
    bracket.Footer = PickFooter(path, ScoringText(options.Scoring),
                                ScenarioText(pick.Field, pick.Scenario), ModelLabel(options.Model));
    return bracket;
  }
  const TOddsField field = BuildOddsField();
  // Here the scenario can hold only results, because --lock and --out are refused without --pick.
  TScenario scenario = ReadScenario(field, conditions_);  // results alone without --pick
  if (!entry_.empty()) {
    const TEntry entry = ReadEntryFile(entry_, field);
    // With no results there is nothing to mark, so the entry is drawn as filed, with no chances
    // and no score.
    if (scenario.Results.empty()) {
      TPictureBracket bracket = EntryBracket(field, entry, nullptr);
      bracket.Footer = EntryFooter(path, entry_);
      return bracket;
    }
    // The entry was read against the field before any results. Applying the results gives the
    // decided slots that each pick is marked against, while the drawing keeps the original field.
    const TOddsField after = ApplyConditions(field, scenario.Results).Field;
    const TEntryResults results{after, scoring_.Scoring(), scenario.ResultGames};
    TPictureBracket bracket = EntryBracket(field, entry, nullptr, &results);
    bracket.Footer =
        EntryFooter(path, entry_, ScenarioText(field, scenario), ScoringText(results.Scoring));
    return bracket;
  }
  // The field is drawn as conditioned by the results, so decided games appear as played. Each
  // team's chance comes from the model's what-if odds.
  const TGameModel model = model_.Model();
  const TWhatIfOdds after = ScenarioOdds(field, model, scenario);
  TPictureBracket bracket = FieldBracket(after.Conditioned.Field, after.Odds);
  bracket.Footer = FieldFooter(path, ModelLabel(model), ScenarioText(field, scenario));
  return bracket;
}

int TPictureCommand::Run(std::ostream& out, std::ostream& err) {
  // The format is resolved in this order: an explicit --format; then SVG for "-"; then the
  // output's extension. For example, auto with "b.pdf" gives PDF, while "b.jpg" gives no format
  // and exits with the bad-use status before any work.
  const bool to_standard_output = output_ == kStandardOutput;
  TPictureOptions options;
  options.Format = Format() != kAutomaticFormat ? PictureFormatNamed(Format())
                   : to_standard_output         ? TPictureFormat::Svg
                                                : PictureFormatOf(output_);
  if (!options.Format) {
    Message(err) << EscapedText(output_)
                 << ": a picture's name ends in .svg, .pdf or .png (or give --format)\n";
    return kExitBadUse;
  }

  TPictureBracket bracket;
  int status = kExitOk;
  // A Run keeps the partial bracket when the model stops it. The error still goes to err and sets
  // the stopped status, but the picture is drawn anyway.
  if (Command().count("--state") > 0) {
    // Parsing cannot fail here because StateCheck already accepted this text.
    run_options_.State = ParseState(state_text_);  // checked
    const TRunOutcome outcome = PlayRunOnField(run_options_, Bracket(), CaptureTables());
    bracket = TablesBracket(outcome.Tables);
    bracket.Footer = RunFooter(Bracket().Path, outcome.State, outcome.SeedText);
    if (outcome.Error) {
      // As for run: the bracket as far as it got.
      Message(err) << *outcome.Error << "\n";
      status = kExitStopped;
    }
  } else {
    // Only a field that cannot play, an input or output mistake, or impossible conditions become
    // an exit status. Any other error is rethrown.
    try {
      bracket = ContentBracket();
    } catch (const TError& error) {
      // A field that cannot play, an entry or results file's mistake or
      // conditions that cannot hold; anything else is not the picture's to
      // report.
      if (!EndsRunAtGame(error) && error.Kind() != TErrorKind::InputOutput &&
          error.Kind() != TErrorKind::Condition) {
        throw;
      }
      return ReportWorkError(err, error);
    }
  }
  // These settings are applied after the content so that every branch gets the same title and
  // page. The width is set only when given, so otherwise the renderer's default applies.
  bracket.Title = title_;
  options.Paper = paper_ == "letter" ? TPaper::Letter : TPaper::A4;
  if (Command().count("--width") > 0) options.PngWidth = width_;

  // Only a failure to write is reported, with the output's name. Errors of any other kind
  // propagate.
  try {
    // A file is saved as the window saves it; standard output takes the bytes.
    if (to_standard_output) {
      out << RenderPicture(bracket, *options.Format, options);
    } else {
      SavePicture(bracket, output_, options);
    }
  } catch (const TError& error) {
    if (error.Kind() != TErrorKind::InputOutput) throw;
    return ReportWorkError(err, error, EscapedText(output_));
  }
  // The status can still be the stopped status from the --state branch even though the picture was
  // written.
  return status;
}

}  // namespace quintrel::sim_tool
