/*
 * Runs the import subcommand. Define binds the CSV path, the output options and a validated
 * --regions list to members. Execute reads the CSV, imports the field, reports the findings, and
 * then prints or saves the 64 team lines. Define must run first, because Execute reads command_
 * for the subcommand's name and for whether --regions was given. Nothing reaches out or the output
 * file while the CSV has errors.
 */
#include "import_command.h"

#include <CLI/CLI.hpp>
#include <cerrno>

#include "bracket_command.h"
#include "data/error.h"
#include "import/field_import.h"
#include "import_formats.h"
#include "output_file.h"
#include "shown_text.h"
#include "storage/csv_file.h"

namespace quintrel::sim_tool {

namespace {}  // namespace

void TImportCommand::Define(CLI::App& command) {
  // Kept so that Execute can read the subcommand's name and the count of --regions.
  command_ = &command;
  command_
      ->add_option("FILE", csv_path_,
                   "The CSV: a header naming the columns in any order and case (name, team or "
                   "team_name; region or team_region; seed, rank or team_rank; wins or w; losses "
                   "or l; others are ignored), then one line per team; fields may be quoted; "
                   "UTF-8 (with or without a byte-order mark) or Windows-1252; CR LF or LF")
      ->required();
  AddOutputOptions(*command_, output_path_, force_, "the lines");
  command_
      ->add_option("--regions", regions_,
                   "The four regions in bracket order, as the CSV names them (matched ignoring "
                   "case and spaces)")
      ->type_name("LIST")
      ->check(CLI::Validator(
          [](std::string& text) {
            // The validator parses into a scratch vector only to learn the problem text; an empty
            // string accepts the value, and a non-empty one is shown as the error.
            std::vector<std::string> order;
            const std::string problem = ParseRegionOrder(text, order);
            return problem.empty() ? problem : ShellQuoted(text) + ": " + EscapedText(problem);
          },
          ""))
      ->default_str("South,East,West,Mid West");
}

int TImportCommand::Execute(std::ostream& out, std::ostream& err) {
  const std::string& name = command_->get_name();
  const std::string prefix = MessagePrefix(name);
  // The default_str on --regions only shows in help and leaves regions_ empty, so
  // DefaultRegionOrder supplies the order when the option is absent.
  std::vector<std::string> regions = DefaultRegionOrder();
  // The parser already checked this text with the same function, so the problem text it returns is
  // ignored here.
  if (command_->count("--regions") > 0) ParseRegionOrder(regions_, regions);  // checked

  const std::string shown_csv = EscapedText(csv_path_);
  TCsvRecords csv;
  try {
    const int error = ReadCsvFile(csv_path_, csv);
    // EFBIG marks a file over the size limit and gets its own message, apart from failures to
    // open.
    if (error == EFBIG) {
      err << prefix << shown_csv << ": larger than 16 MiB; a field's CSV is a few kilobytes\n";
      return kExitBadUse;
    }
    if (error != 0) {
      err << prefix << "cannot open the CSV file " << shown_csv << ": " << OpenFailureText(error)
          << "\n";
      return kExitBadUse;
    }
  } catch (const TError& error) {
    return ReportWorkError(err, name, error, shown_csv);
  }

  const TFieldImport field = ImportField(csv, regions);
  // Findings go to err before the error test, so warnings show on success and errors show on
  // failure.
  WriteImportFindings(err, csv_path_, field);
  if (field.Errors > 0) return kExitBadUse;
  const std::string lines = TeamLines(field.Teams);
  // Without --output the lines go to out and the status is always 0; with it, WriteOutputFile
  // decides the status.
  if (output_path_.empty()) {
    out << lines;
    return kExitOk;
  }

  return WriteOutputFile(output_path_, lines, force_, prefix, err);
}

}  // namespace quintrel::sim_tool
