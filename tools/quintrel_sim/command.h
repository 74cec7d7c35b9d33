// A subcommand of quintrel-sim: its options, and what it does once they are
// parsed; the one way a command reports an error of its work. The command
// table (command_table.h) lists every one.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace CLI {
class App;
}  // namespace CLI

namespace quintrel {
class TError;
}  // namespace quintrel

namespace quintrel::sim_tool {

inline constexpr char kProgram[] = "quintrel-sim";

// What every message of a command begins with: "quintrel-sim run: ", or
// "quintrel-sim: " for the program itself (command empty).
inline std::string MessagePrefix(std::string_view command) {
  std::string prefix = kProgram;
  if (!command.empty()) prefix.append(" ").append(command);
  return prefix + ": ";
}

// Exit statuses shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadUse = 1;   // bad arguments, an input that cannot be read, or bad input
inline constexpr int kExitStopped = 2;  // the work was cut short; what was done is printed
inline constexpr int kExitFoundErrors = 3;  // a checked input holds an error
inline constexpr int kExitOutputLost = 4;   // the output could not be written

// Every exit status with what it means, as --help and the README list them.
struct TExitStatus {
  int Code;
  std::string_view Meaning;
};

inline constexpr TExitStatus kExitStatuses[] = {
    {kExitOk,
     "done: the Run played through, check found no error, the odds, the bracket or the pool "
     "are printed, the field is imported, the picture is written, the ratings or the backtest "
     "are written"},
    {kExitBadUse,
     "bad arguments, a file that cannot be opened or read, an entry or pick-rate file with a "
     "mistake, (import) errors in the CSV, (picture, backtest --picture) an output file that "
     "cannot be written, or "
     "(ratings, backtest) a games, ratings or season file with a mistake"},
    {kExitStopped,
     "run: an error of the game model stopped the Run (the bracket as left is printed); "
     "odds, pick, pool: the field has a record that cannot play, or is too extreme to "
     "simulate; picture: either of these (no picture without chances; a stopped Run is drawn "
     "as left); backtest: a record the Run's model cannot play"},
    {kExitFoundErrors, "check: the file holds at least one error"},
    {kExitOutputLost, "the output could not be written (for example a full disk)"},
};

class TCommand {
 public:
  virtual ~TCommand() = default;

  // Adds the command's options to its subcommand (which the program made
  // from the command table), binding them to the command's own members.
  virtual void Define(CLI::App& command) = 0;

  // Runs the command once the arguments were parsed: its report to out, its
  // messages to err. Returns the exit status.
  virtual int Execute(std::ostream& out, std::ostream& err) = 0;
};

// Makes a fresh command for one invocation.
using TCommandMaker = std::unique_ptr<TCommand> (*)();

template <typename Command>
std::unique_ptr<TCommand> MakeCommand() {
  return std::make_unique<Command>();
}

// One row of the command table.
struct TCommandRow {
  std::string_view Name;         // the subcommand: "odds"
  std::string_view Description;  // its line in --help
  TCommandMaker Make;
};

// Reports an error of a command's work in one line on err, "quintrel-sim
// <command>: [<subject>: ]<message>", and gives its exit status: an input
// file's, an option value's or a what-if condition's error, whose message is
// UTF-8 already, is bad use (kExitBadUse); an error of the field, which names
// records by their code page's bytes, stops the command (kExitStopped).
int ReportWorkError(std::ostream& err, std::string_view command, const TError& error,
                    std::string_view subject = {});

}  // namespace quintrel::sim_tool
