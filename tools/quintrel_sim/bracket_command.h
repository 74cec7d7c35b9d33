// The base of every command that reads a bracket file (run, check, odds, ...):
// --bracket FILE and --format NAME declared once, one path that opens and
// reads the file, and one message prefix ("quintrel-sim <command>: ").
//
// How to add a command that reads a bracket (say `pick`):
// 1. pick_command.h/.cpp: `class TPickCommand final : public TBracketCommand`.
//    Its constructor passes a TBracketCommand::TShape: the help of --bracket,
//    the --format names (FormatList of its table, default first) and what a
//    missing brackets.txt means.
// 2. DefineOptions(command): its own options, bound to its members. It may
//    call AddBracketOption() and AddFormatOption() to place those two in the
//    help; the base adds them after its own options otherwise.
// 3. Run(out, err): its work, on the tables as the file filled them (or as
//    ReadBracketFile left them). Bracket() tells the path and whether the file
//    was read; Format() the --format value; Message(err) starts a line on err.
//    Returns the exit status (kExitStatuses in command.h).
// 4. pick_formats.h/.cpp: its outcome's writers and their table (see
//    format_table.h), and its row (name, description) in the command table,
//    command_table.cpp.
// A command that reads no bracket (say `import`, which reads a CSV) derives
// TCommand directly and uses MessagePrefix for its messages.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command.h"
#include "data/error.h"
#include "format_table.h"
#include "progress_meter.h"

namespace CLI {
class Option;
}  // namespace CLI

namespace quintrel::sim_tool {

// Where the bracket file came from and what reading it gave.
struct TBracketRead {
  std::string Path;     // as typed on the command line, else brackets.txt
  bool Named = false;   // given on the command line
  bool Loaded = false;  // opened and read
  int OpenError = 0;    // when not loaded: why it did not open (an errno; ENOENT: not there)
};

// Why a bracket file did not open, from its errno: "File not found", "File
// access denied", ... as the input/output error would say it.
std::string OpenFailureText(int os_error);

// Reads the bracket file at path as a Run's reload does: every table zeroed,
// then LoadBracketFrom(path). When the file cannot be opened the tables stay
// zero and OpenError tells why. Raises the input/output error of a failed
// read, with the tables as the loader left them.
TBracketRead LoadBracketField(const std::string& path, bool named);

// The help of --bracket for a command that weighs the field in the file.
inline constexpr char kFieldBracketHelp[] =
    "Bracket file to read the field from (default: brackets.txt in the current folder; without "
    "it the field is 64 empty records, as for the Run)";

class TBracketCommand : public TCommand {
 public:
  // What the base needs to know of a command.
  struct TShape {
    std::string BracketHelp;           // the help of --bracket
    std::vector<std::string> Formats;  // the --format names, the default first
    std::string FormatHelp;            // appended to "Output format: text or json"
    // Whether brackets.txt, when not named, may be missing: then the command
    // works on the empty tables, and when it is there but cannot be opened,
    // err warns "...; <EmptyFieldNote>" and the command goes on. Otherwise a
    // file that cannot be opened ends the command with status 1, as a named
    // one always does.
    bool DefaultMayBeMissing = true;
    std::string EmptyFieldNote;
  };

  explicit TBracketCommand(TShape shape);

  // Adds the command's own options (DefineOptions), --bracket and --format.
  void Define(CLI::App& command) final;

  // Reads the bracket file (ReadBracketFile), then runs the command (Run).
  // When the file cannot be used: status 1 after one line on err, "quintrel-sim
  // <command>: cannot open the bracket file FILE: REASON" or "...: FILE:
  // <input/output error>", and Run is not called.
  int Execute(std::ostream& out, std::ostream& err) final;

 protected:
  // The command's own options, bound to its members.
  virtual void DefineOptions(CLI::App& command) = 0;

  // Reads the file at path for the command; false when it cannot be opened
  // (nothing read). Raises the input/output error of a failed read. The
  // default loads the tables as a Run's reload does (LoadBracketField).
  virtual bool ReadBracketFile(const std::string& path);

  // The command's work once the file was read. Returns the exit status.
  virtual int Run(std::ostream& out, std::ostream& err) = 0;

  // Places --bracket and --format in the help (optional, each once).
  CLI::Option* AddBracketOption();
  CLI::Option* AddFormatOption();
  // A plain argument that names the bracket file as --bracket does (check's
  // FILE); the two exclude each other.
  CLI::Option* AddBracketArgument(const std::string& name, const std::string& help);

  // Starts a message on err: "quintrel-sim <command>: ".
  std::ostream& Message(std::ostream& err) const;

  // Reports an error of the command's work (sim_tool::ReportWorkError with
  // the command's name) and gives the exit status.
  int ReportWorkError(std::ostream& err, const TError& error, std::string_view subject = {}) const;

  // Does the work with a progress meter on err (drawn when `show`, told the
  // tournaments done through the function the work is given), then writes
  // its outcome on out in the --format chosen among `formats`: status 0. An
  // error of the work clears the meter and is reported by ReportWorkError,
  // with nothing on out.
  template <typename TOutcome, typename TWork>
  int WriteWithProgress(std::ostream& out, std::ostream& err, std::uint64_t total, bool show,
                        std::span<const TOutputFormat<TOutcome>> formats, TWork work) const {
    TProgressMeter meter(err, total, show);
    TOutcome outcome;
    try {
      outcome = work(
          std::function<void(std::uint64_t)>([&meter](std::uint64_t done) { meter.Update(done); }));
      meter.Clear();
    } catch (const TError& error) {
      meter.Clear();
      return ReportWorkError(err, error);
    }
    FindFormat(formats, Format())->Write(out, outcome);
    return kExitOk;
  }

  const TBracketRead& Bracket() const { return bracket_; }
  const std::string& Format() const { return format_; }
  CLI::App& Command() const { return *command_; }

 private:
  TShape shape_;
  CLI::App* command_ = nullptr;
  CLI::Option* bracket_option_ = nullptr;
  CLI::Option* format_option_ = nullptr;
  std::vector<CLI::Option*> bracket_arguments_;
  std::string bracket_path_;
  std::string format_;
  TBracketRead bracket_;
};

}  // namespace quintrel::sim_tool
