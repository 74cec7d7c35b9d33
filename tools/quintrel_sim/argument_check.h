// The command line between the user and the parser (CLI11): the one rule the
// parser does not follow, and the one place that words its errors.
#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace quintrel::sim_tool {

struct TArgumentCheck {
  // What is wrong, as one sentence without the program name; empty when the
  // arguments may go to the parser.
  std::string Problem;
  // The subcommand named, when one was recognised (the problem is about it).
  CLI::App* Command = nullptr;
  // The arguments for the parser.
  std::vector<std::string> Args;
};

// Prepares args (without the program name) for the parser, for what it does
// otherwise: an option that needs a value takes it as --name=VALUE (VALUE may
// be empty) or from the next argument, unless that one begins with "--"; such
// a value must be joined ("--seed-text=--json"). The parser would take the
// next option as the value, and refuses "--name=" with the empty value, so an
// option of the subcommand named first that is missing its value is refused
// here with a hint, and "--name=" goes on as "--name" and "". Nothing after
// "--" is touched, nor anything when --help or -h comes before it (the parser
// prints the help). Everything else (unknown commands and options, repeats,
// exclusions, plain arguments, values) is the parser's.
TArgumentCheck PrepareArguments(const std::vector<std::string>& args, CLI::App& app);

// The one sentence for an error of the parser on args (as the user gave them),
// without the program name: "unknown option '--frob'", "--state given twice",
// "--format and --json cannot be used together", ... An error of an option's
// own check of its value keeps the parser's wording ("--state: '12x' is not a
// whole number from 0 to 4294967295").
std::string UsageProblem(const CLI::ParseError& error, CLI::App& app,
                         const std::vector<std::string>& args);

}  // namespace quintrel::sim_tool
