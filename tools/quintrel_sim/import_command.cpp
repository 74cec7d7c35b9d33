#include "import_command.h"

#include <CLI/CLI.hpp>
#include <cerrno>

#include "bracket_command.h"
#include "data/error.h"
#include "import/field_import.h"
#include "import_formats.h"
#include "shown_text.h"
#include "storage/file_api.h"
#include "storage/safe_save.h"
#include "storage/whole_file.h"

namespace quintrel::sim_tool {

namespace {

// A field's CSV is a few kilobytes; anything this large is another file.
constexpr std::size_t kLargestCsv = std::size_t{16} << 20;

// Whether something is at path already: a file, or a link (even one that
// leads nowhere, whose target the save would create).
bool Exists(const std::string& path) {
  TFileStatus status;
  std::string text;
  return FileApi().Status(path, status) == 0 || FileApi().ReadLink(path, text) == 0;
}

}  // namespace

void TImportCommand::Define(CLI::App& command) {
  command_ = &command;
  command_
      ->add_option("FILE", csv_path_,
                   "The CSV: a header naming the columns in any order and case (name, team or "
                   "team_name; region or team_region; seed, rank or team_rank; wins or w; losses "
                   "or l; others are ignored), then one line per team; fields may be quoted; "
                   "UTF-8 (with or without a byte-order mark) or Windows-1252; CR LF or LF")
      ->required();
  CLI::Option* output =
      command_
          ->add_option("--output", output_path_,
                       "Writes the lines to FILE instead of standard output, with the safe save "
                       "(a whole file or none); an existing FILE is replaced only with --force")
          ->type_name("FILE");
  command_->add_flag("--force", force_, "Lets --output replace an existing file")->needs(output);
  command_
      ->add_option("--regions", regions_,
                   "The four regions in bracket order, as the CSV names them (matched ignoring "
                   "case and spaces)")
      ->type_name("LIST")
      ->check(CLI::Validator(
          [](std::string& text) {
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
  std::vector<std::string> regions = DefaultRegionOrder();
  if (command_->count("--regions") > 0) ParseRegionOrder(regions_, regions);  // checked

  const std::string shown_csv = EscapedText(csv_path_);
  std::string csv;
  try {
    const int error = ReadWholeFile(csv_path_, kLargestCsv, csv);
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
  WriteImportFindings(err, csv_path_, field);
  if (field.Errors > 0) return kExitBadUse;
  const std::string lines = TeamLines(field.Teams);
  if (output_path_.empty()) {
    out << lines;
    return kExitOk;
  }

  const std::string shown_output = EscapedText(output_path_);
  if (!force_ && Exists(output_path_)) {
    err << prefix << shown_output << " exists; --force replaces it\n";
    return kExitBadUse;
  }
  try {
    ReplaceFileContents(output_path_, lines);
  } catch (const TError& error) {
    ReportWorkError(err, name, error, "cannot write " + shown_output);
    return kExitOutputLost;
  }
  return kExitOk;
}

}  // namespace quintrel::sim_tool
