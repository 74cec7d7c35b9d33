#include "argument_check.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "shown_text.h"

namespace quintrel::sim_tool {

namespace {

bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

bool IsLongOption(const std::string& arg) { return arg.rfind("--", 0) == 0 && arg != "--"; }

std::string Quoted(const std::string& arg) { return "'" + EscapedText(arg) + "'"; }

std::vector<CLI::App*> AllCommands(CLI::App& app) {
  return app.get_subcommands([](CLI::App*) { return true; });
}

std::string CommandList(CLI::App& app) {
  std::string names;
  for (const CLI::App* command : AllCommands(app)) {
    if (!names.empty()) names += ", ";
    names += command->get_name();
  }
  return names;
}

// The subcommand the parser stopped in, nullptr before one.
CLI::App* ParsedCommand(CLI::App& app) {
  for (CLI::App* command : app.get_subcommands()) return command;
  return nullptr;
}

// Where the first "--" is, args.size() when there is none.
std::size_t OptionsEnd(const std::vector<std::string>& args) {
  return static_cast<std::size_t>(std::find(args.begin(), args.end(), "--") - args.begin());
}

// An argument the parser did not take: an unknown option, or a plain argument
// the command does not take (also anything after "--").
std::string NotTaken(const std::string& arg, const std::vector<std::string>& args,
                     bool command_named, CLI::App& app) {
  const auto at = std::find(args.begin(), args.end(), arg);
  const bool plain = at - args.begin() > static_cast<std::ptrdiff_t>(OptionsEnd(args)) ||
                     arg.size() < 2 || arg[0] != '-';
  if (!plain) return "unknown option " + Quoted(arg.substr(0, arg.find('=')));
  if (!command_named)
    return "unknown command " + Quoted(arg) + " (commands: " + CommandList(app) + ")";
  return "unexpected argument " + Quoted(arg);
}

// The option given more often than it may be, nullptr when there is none.
const CLI::Option* Repeated(const CLI::App& command) {
  for (const CLI::Option* option : command.get_options()) {
    if (option->count() > 1 && option->get_multi_option_policy() == CLI::MultiOptionPolicy::Throw) {
      return option;
    }
  }
  return nullptr;
}

// A flag given a value ("--json=yes"), the empty string when there is none.
std::string FlagWithValue(const CLI::App& command, const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < OptionsEnd(args); ++i) {
    const std::size_t equals = args[i].find('=');
    if (!IsLongOption(args[i]) || equals == std::string::npos) continue;
    const std::string name = args[i].substr(0, equals);
    const CLI::Option* option = command.get_option_no_throw(name);
    if (option != nullptr && option->get_expected_max() == 0) return name;
  }
  return {};
}

// Where an option was last given in args (a plain argument, which has no
// name there, counts as after every option).
std::size_t LastGiven(const CLI::Option& option, const std::vector<std::string>& args) {
  if (!option.nonpositional()) return args.size();
  std::size_t last = 0;
  for (std::size_t i = 0; i < OptionsEnd(args); ++i) {
    if (args[i].substr(0, args[i].find('=')) == option.get_name()) last = i;
  }
  return last;
}

// Two options given together where one excludes the other, the one given
// last first.
std::string Excluded(const CLI::App& command, const std::vector<std::string>& args) {
  for (const CLI::Option* option : command.get_options()) {
    if (option->count() == 0) continue;
    for (const CLI::Option* other : option->get_excludes()) {
      if (other->count() == 0) continue;
      const bool later = LastGiven(*option, args) >= LastGiven(*other, args);
      const CLI::Option* first = later ? option : other;
      const CLI::Option* second = later ? other : option;
      return first->get_name() + " and " + second->get_name() + " cannot be used together";
    }
  }
  return {};
}

}  // namespace

TArgumentCheck PrepareArguments(const std::vector<std::string>& args, CLI::App& app) {
  TArgumentCheck result;
  const std::size_t end = OptionsEnd(args);
  const bool help =
      std::any_of(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(end), IsHelp);
  if (!args.empty() && !help) {
    for (CLI::App* command : AllCommands(app)) {
      if (command->get_name() == args[0]) result.Command = command;
    }
  }
  if (result.Command == nullptr) {
    result.Args = args;
    return result;
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const CLI::Option* option =
        i > 0 && i < end && IsLongOption(arg) ? result.Command->get_option_no_throw(name) : nullptr;
    if (option == nullptr || !option->nonpositional() || option->get_expected_max() == 0) {
      result.Args.push_back(arg);
      continue;
    }
    if (equals + 1 == arg.size()) {
      result.Args.push_back(name);
      result.Args.push_back("");
      continue;
    }
    if (equals != std::string::npos) {
      result.Args.push_back(arg);
      continue;
    }
    // The parser appends its checks' descriptions ("N:UINT in [1 - 10]").
    std::string value_name = option->get_type_name();
    value_name = value_name.substr(0, value_name.find(':'));
    if (i + 1 == args.size()) {
      result.Problem = name + " needs a value (" + value_name + ")";
      return result;
    }
    if (args[i + 1].rfind("--", 0) == 0) {
      result.Problem = name + " needs a value (" + value_name + "); to give it " +
                       Quoted(args[i + 1]) + ", write " + name + "=" + EscapedText(args[i + 1]);
      return result;
    }
    result.Args.push_back(arg);
  }
  return result;
}

std::string UsageProblem(const CLI::ParseError& error, CLI::App& app,
                         const std::vector<std::string>& args) {
  CLI::App* command = ParsedCommand(app);
  if (command == nullptr) {
    // Nothing named a command: the first thing the parser could not take.
    const std::vector<std::string> left = app.remaining();
    if (left.empty()) return "no command given (commands: " + CommandList(app) + ")";
    return NotTaken(left.front(), args, false, app);
  }
  // What the parser could not take comes first, whatever it stopped on: the
  // arguments are then read differently from what the user meant.
  std::vector<std::string> left = command->remaining();
  if (left.empty()) left = app.remaining();
  if (!left.empty()) return NotTaken(left.front(), args, true, app);
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    if (const CLI::Option* option = Repeated(*command)) return option->get_name() + " given twice";
    if (const std::string flag = FlagWithValue(*command, args); !flag.empty()) {
      return flag + " takes no value";
    }
  }
  if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) {
    if (std::string both = Excluded(*command, args); !both.empty()) return both;
  }
  // The parser's own sentence: an option's check of its value names the
  // option and says what it must be; "--state requires --sims".
  return error.what();
}

}  // namespace quintrel::sim_tool
