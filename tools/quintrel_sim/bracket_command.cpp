/*
 * Gives commands that read a bracket file a shared base. Define lets the subclass declare its own
 * options, then adds --bracket and --format only if the subclass did not place them. Execute
 * decides which path to read and loads it into tables that LoadBracketField zeroes first. An
 * unopened or unreadable file becomes a message and status; otherwise control passes to the
 * subclass's Run. OpenFailureText words the errno kept in TBracketRead as the input/output error
 * does.
 */
#include "bracket_command.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <utility>

#include "data/error.h"
#include "option_values.h"
#include "shown_text.h"
#include "sim/tournament.h"
#include "storage/bracket_file.h"
#include "storage/file_api.h"
#include "storage/open_error.h"

namespace quintrel::sim_tool {

std::string OpenFailureText(int os_error) {
  // A file that opened when asked again was there after all; it was still
  // not read.
  if (os_error == 0) return "it could not be opened at the time";
  return InputOutputMessage(FileErrorCode(os_error));
}

TBracketRead LoadBracketField(const std::string& path, bool named) {
  TBracketRead read{path, named, false, 0};
  // Zeroing every table first means a file that does not open leaves an empty field rather than
  // whatever an earlier load left.
  RestoreTables(TTablesSnapshot{});
  LoadBracketFrom(path, read.Loaded);
  // The errno is learned by OpenReadError on the path after the failed load.
  if (!read.Loaded) read.OpenError = OpenReadError(path);
  return read;
}

TBracketCommand::TBracketCommand(TShape shape) : shape_(std::move(shape)) {
  // The first listed format becomes the default value; a shape with no formats leaves it empty.
  format_ = shape_.Formats.empty() ? std::string() : shape_.Formats.front();
}

void TBracketCommand::Define(CLI::App& command) {
  command_ = &command;
  DefineOptions(command);
  // Each is added only if DefineOptions did not place it, so it appears once, where the subclass
  // chose.
  if (bracket_option_ == nullptr) AddBracketOption();
  if (format_option_ == nullptr) AddFormatOption();
}

CLI::Option* TBracketCommand::AddBracketOption() {
  bracket_option_ =
      command_->add_option("--bracket", bracket_path_, shape_.BracketHelp)->type_name("FILE");
  // Bracket arguments declared earlier get their exclusion here, and AddBracketArgument covers
  // those declared later, so call order does not matter.
  for (CLI::Option* argument : bracket_arguments_) argument->excludes(bracket_option_);
  return bracket_option_;
}

CLI::Option* TBracketCommand::AddBracketArgument(const std::string& name, const std::string& help) {
  CLI::Option* argument = command_->add_option(name, bracket_path_, help);
  if (bracket_option_ != nullptr) argument->excludes(bracket_option_);
  bracket_arguments_.push_back(argument);
  return argument;
}

CLI::Option* TBracketCommand::AddFormatOption() {
  format_option_ =
      command_
          ->add_option("--format", format_,
                       "Output format: " + JoinedNames(shape_.Formats, " or ") + shape_.FormatHelp)
          ->type_name(JoinedNames(shape_.Formats, "|"))
          ->check(FormatCheck(shape_.Formats))
          ->capture_default_str();
  return format_option_;
}

std::ostream& TBracketCommand::Message(std::ostream& err) const {
  return err << MessagePrefix(command_->get_name());
}

int TBracketCommand::ReportWorkError(std::ostream& err, const TError& error,
                                     std::string_view subject) const {
  return sim_tool::ReportWorkError(err, command_->get_name(), error, subject);
}

bool TBracketCommand::ReadBracketFile(const std::string& path) {
  return LoadBracketField(path, bracket_.Named).Loaded;
}

int TBracketCommand::Execute(std::ostream& out, std::ostream& err) {
  // The bracket counts as named if --bracket or any bracket argument was given; all of them bind
  // to bracket_path_.
  bracket_.Named = bracket_option_->count() > 0;
  for (const CLI::Option* argument : bracket_arguments_) bracket_.Named |= argument->count() > 0;
  bracket_.Path = bracket_.Named ? bracket_path_ : std::string(kBracketFileName);
  const std::string shown = EscapedText(bracket_.Path);
  try {
    bracket_.Loaded = ReadBracketFile(bracket_.Path);
  } catch (const TError& error) {
    // Only input/output errors of the read become a message naming the file and a status; others
    // propagate.
    if (error.Kind() != TErrorKind::InputOutput) throw;
    return ReportWorkError(err, error, shown);
  }
  if (!bracket_.Loaded) {
    // The errno is kept in Bracket() so Run can see why the file did not open.
    bracket_.OpenError = OpenReadError(bracket_.Path);
    // A named file, or a default that must exist, ends here with kExitBadUse and Run is never
    // called.
    if (bracket_.Named || !shape_.DefaultMayBeMissing) {
      Message(err) << "cannot open the bracket file " << shown << ": "
                   << OpenFailureText(bracket_.OpenError) << "\n";
      return kExitBadUse;
    }
    // As the window does: a missing brackets.txt gives the empty field
    // silently; one that is there but cannot be opened is worth a word.
    if (bracket_.OpenError != ENOENT) {
      Message(err) << "warning: cannot read " << shown << ": "
                   << OpenFailureText(bracket_.OpenError) << "; " << shape_.EmptyFieldNote << "\n";
    }
  }
  // Reached when the file was read, or when an unnamed default was allowed to be missing; with the
  // default ReadBracketFile, Run then sees zeroed tables.
  return Run(out, err);
}

}  // namespace quintrel::sim_tool
