/*
 * Builds the help's usage lines from the options each command defines in the CLI11 parser.
 * CommandSynopsis sets aside the options that need another, groups the rest into alternatives by
 * their excludes, and writes each through WithNeeds, which nests the options needing it in
 * brackets, and OptionText; TSynopsisFormatter puts the synopses into each help's usage.
 */
#include "usage_text.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <vector>

namespace quintrel::sim_tool {

namespace {

// An option as the synopsis shows it, without brackets.
std::string OptionText(const CLI::Option& option) {
  if (!option.nonpositional()) {
    // A positional shows by its name, with "..." when it takes more than one item.
    return option.get_name() + (option.get_items_expected_max() > 1 ? "..." : "");
  }
  std::string text = option.get_name();
  if (option.get_expected_max() == 0) return text;
  // The parser appends its checks' descriptions ("N:UINT in [1 - 10]").
  const std::string type = option.get_type_name();
  // Cutting at the first colon leaves the value's name, "N" in that example; without a colon, npos
  // keeps the whole type name.
  return text + " " + type.substr(0, type.find(':'));
}

bool Repeats(const CLI::Option& option) {
  return option.nonpositional() &&
         option.get_multi_option_policy() == CLI::MultiOptionPolicy::TakeAll;
}

// The options of a command, the help flag aside, in the order defined.
std::vector<const CLI::Option*> ShownOptions(const CLI::App& command) {
  std::vector<const CLI::Option*> shown;
  for (const CLI::Option* option : command.get_options()) {
    if (option != command.get_help_ptr()) shown.push_back(option);
  }
  return shown;
}

// The option with what needs it: "--sims N [--state S] [--threads T]".
std::string WithNeeds(const CLI::Option& option, const std::vector<const CLI::Option*>& all) {
  std::string text = OptionText(option);
  for (const CLI::Option* other : all) {
    const auto needs = other->get_needs();
    if (needs.count(const_cast<CLI::Option*>(&option)) == 0) continue;
    // Each option that needs this one follows in its own brackets, with its own dependents nested
    // inside by recursion.
    text += " [" + WithNeeds(*other, all) + "]" + (Repeats(*other) ? "..." : "");
  }
  return text;
}

bool Excludes(const CLI::Option& a, const CLI::Option& b) {
  // Checked both ways, as either option may be the one that records the exclusion.
  return a.get_excludes().count(const_cast<CLI::Option*>(&b)) > 0 ||
         b.get_excludes().count(const_cast<CLI::Option*>(&a)) > 0;
}

}  // namespace

std::string CommandSynopsis(const CLI::App& command) {
  const std::vector<const CLI::Option*> all = ShownOptions(command);
  // The options that need no other, in groups of alternatives: each joins the
  // group of the first earlier one it excludes.
  std::vector<std::vector<const CLI::Option*>> groups;
  for (const CLI::Option* option : all) {
    // Options that need another are left out here; WithNeeds shows them inside that option's
    // brackets.
    if (!option->get_needs().empty()) continue;
    auto group = std::find_if(groups.begin(), groups.end(), [option](const auto& members) {
      return std::any_of(members.begin(), members.end(), [option](const CLI::Option* member) {
        return Excludes(*member, *option);
      });
    });
    if (group == groups.end()) {
      groups.push_back({option});
    } else {
      group->push_back(option);
    }
  }
  std::string text = command.get_name();
  for (const auto& members : groups) {
    std::string alternatives;
    for (const CLI::Option* member : members) {
      alternatives += (alternatives.empty() ? "" : " | ") + WithNeeds(*member, all);
    }
    const CLI::Option& first = *members.front();
    // Only a lone required option goes without brackets; "..." follows only a one-member group
    // that repeats, not a list of alternatives.
    if (members.size() == 1 && first.get_required()) {
      text += " " + alternatives;
    } else {
      text += " [" + alternatives + "]" + (members.size() == 1 && Repeats(first) ? "..." : "");
    }
  }
  return text;
}

namespace {

class TSynopsisFormatter final : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* app, std::string) const override {
    const CLI::App* parent = app->get_parent();
    if (parent != nullptr)
      return "Usage: " + parent->get_name() + " " + CommandSynopsis(*app) + "\n";
    std::string text = "Usage:\n";
    // The filter overload returns every subcommand; get_subcommands() without one returns only
    // those parsed.
    for (const CLI::App* command : app->get_subcommands([](const CLI::App*) { return true; })) {
      text += "  " + app->get_name() + " " + CommandSynopsis(*command) + "\n";
    }
    for (const CLI::Option* option : ShownOptions(*app)) {
      text += "  " + app->get_name() + " " + OptionText(*option) + "\n";
    }
    return text;
  }
};

}  // namespace

std::shared_ptr<CLI::Formatter> SynopsisFormatter() {
  return std::make_shared<TSynopsisFormatter>();
}

}  // namespace quintrel::sim_tool
