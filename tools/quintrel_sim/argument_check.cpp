#include "argument_check.h"

#include <CLI/CLI.hpp>
#include <set>

#include "shown_text.h"

namespace quintrel::sim_tool {

namespace {

bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// An option-like argument: "--name..." or "-x..." (a lone "-" is a plain
// argument).
bool IsOptionLike(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

std::string Quoted(const std::string& arg) { return "'" + EscapedText(arg) + "'"; }

std::string CommandList(CLI::App& app) {
  std::string names;
  for (const CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) {
    if (!names.empty()) names += ", ";
    names += command->get_name();
  }
  return names;
}

CLI::App* FindCommand(CLI::App& app, const std::string& name) {
  for (CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) {
    if (command->get_name() == name) return command;
  }
  return nullptr;
}

// How many plain arguments the command takes.
int PlainArgumentsTaken(const CLI::App& command) {
  int taken = 0;
  for (const CLI::Option* option : command.get_options()) {
    if (!option->nonpositional()) taken += option->get_items_expected_max();
  }
  return taken;
}

class TChecker {
 public:
  TChecker(const std::vector<std::string>& args, CLI::App& app) : args_(args), app_(app) {}

  TArgumentCheck Run() {
    for (const std::string& arg : args_) {
      if (arg == "--") break;
      if (IsHelp(arg)) return Pass();  // the parser prints the help asked for
    }
    if (args_.empty()) return Refuse("no command given (commands: " + CommandList(app_) + ")");
    const std::string& first = args_[0];
    if (first == "--version") return Pass();
    if (IsOptionLike(first)) return Refuse("unknown option " + Quoted(first));
    result_.Command = FindCommand(app_, first);
    if (result_.Command == nullptr) {
      return Refuse("unknown command " + Quoted(first) + " (commands: " + CommandList(app_) + ")");
    }
    result_.Args.push_back(first);
    const int plain_taken = PlainArgumentsTaken(*result_.Command);
    int plain = 0;
    bool options_end = false;
    for (std::size_t i = 1; i < args_.size(); ++i) {
      const std::string& arg = args_[i];
      if (!options_end && arg == "--") {
        options_end = true;
        result_.Args.push_back(arg);
        continue;
      }
      if (options_end || !IsOptionLike(arg)) {
        if (++plain > plain_taken) return Refuse("unexpected argument " + Quoted(arg));
        result_.Args.push_back(arg);
        continue;
      }
      if (!TakeOption(i)) return result_;
    }
    return result_;
  }

 private:
  TArgumentCheck Pass() {
    result_.Command = nullptr;
    result_.Args = args_;
    return result_;
  }

  TArgumentCheck Refuse(std::string problem) {
    result_.Problem = std::move(problem);
    return result_;
  }

  // The option at args_[i] (and its value); false once a problem was found.
  bool TakeOption(std::size_t& i) {
    const std::string& arg = args_[i];
    const std::size_t equals = arg.find('=');
    const bool joined = arg.rfind("--", 0) == 0 && equals != std::string::npos;
    const std::string name = joined ? arg.substr(0, equals) : arg;
    CLI::Option* option = result_.Command->get_option_no_throw(name);
    if (option == nullptr || !option->nonpositional()) {
      Refuse("unknown option " + Quoted(name));
      return false;
    }
    const bool repeatable = option->get_multi_option_policy() == CLI::MultiOptionPolicy::TakeAll;
    if (!given_.insert(option).second && !repeatable) {
      Refuse(name + " given twice");
      return false;
    }
    for (const CLI::Option* excluded : option->get_excludes()) {
      if (given_.count(const_cast<CLI::Option*>(excluded)) > 0) {
        Refuse(name + " and " + excluded->get_name() + " cannot be used together");
        return false;
      }
    }
    const bool takes_value = option->get_expected_max() > 0;
    if (!takes_value) {
      if (joined) {
        Refuse(name + " takes no value");
        return false;
      }
      result_.Args.push_back(arg);
      return true;
    }
    if (joined) {
      // The parser refuses "--name=" but takes an empty value given apart.
      if (equals + 1 == arg.size()) {
        result_.Args.push_back(name);
        result_.Args.push_back("");
      } else {
        result_.Args.push_back(arg);
      }
      return true;
    }
    result_.Args.push_back(name);
    // The parser appends its checks' descriptions ("N:UINT in [1 - 10]").
    std::string value_name = option->get_type_name();
    value_name = value_name.substr(0, value_name.find(':'));
    if (i + 1 == args_.size()) {
      Refuse(name + " needs a value (" + value_name + ")");
      return false;
    }
    const std::string& next = args_[i + 1];
    if (next.rfind("--", 0) == 0) {
      Refuse(name + " needs a value (" + value_name + "); to give it " + Quoted(next) + ", write " +
             name + "=" + EscapedText(next));
      return false;
    }
    result_.Args.push_back(next);
    ++i;
    return true;
  }

  const std::vector<std::string>& args_;
  CLI::App& app_;
  TArgumentCheck result_;
  std::set<CLI::Option*> given_;
};

}  // namespace

TArgumentCheck CheckArguments(const std::vector<std::string>& args, CLI::App& app) {
  return TChecker(args, app).Run();
}

}  // namespace quintrel::sim_tool
