// Checks the arguments against the commands' options before the parser sees
// them, so that every mistake gets one plain sentence, and an option that
// needs a value never takes the next option as its value.
#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}  // namespace CLI

namespace quintrel::sim_tool {

struct TArgumentCheck {
  // What is wrong, as one sentence without the program name; empty when the
  // arguments are usable.
  std::string Problem;
  // The subcommand named, when one was recognised (the problem is about it).
  CLI::App* Command = nullptr;
  // The arguments for the parser: "--name=" of an option with a value split
  // into "--name" and an empty value, which the parser would refuse joined.
  std::vector<std::string> Args;
};

// Checks args (without the program name) against the subcommands and options
// defined on app:
// - the first argument names a subcommand (or asks for --help or --version);
// - every option is one of that subcommand's; a flag takes no value; no
//   option is given twice (but one that takes every value given, as --lock
//   does), nor together with one it excludes;
// - an option that needs a value takes it as --name=VALUE (VALUE may be
//   empty) or from the next argument, unless that one begins with "--":
//   a value of that form must be given as --name=VALUE;
// - no more plain arguments than the subcommand takes; after "--" every
//   argument is a plain one.
// A --help (or -h) before any "--" leaves the arguments to the parser,
// which prints the help. Values are checked by the options' own checks later.
TArgumentCheck CheckArguments(const std::vector<std::string>& args, CLI::App& app);

}  // namespace quintrel::sim_tool
