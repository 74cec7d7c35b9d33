// The usage text, made from the options as the commands define them, so that
// it cannot leave one out: "quintrel-sim odds [--bracket FILE] [--sims N
// [--state S] [--threads T]] ...".
#pragma once

#include <memory>
#include <string>

namespace CLI {
class App;
class Formatter;
}  // namespace CLI

namespace quintrel::sim_tool {

// One command's synopsis after the program's name: its options in the order
// defined, each in brackets unless required, "..." after one that repeats;
// an option that needs another inside that one's brackets; options that
// exclude each other as alternatives, "[A | B]"; a flag by its name, any
// other option with its value's name.
std::string CommandSynopsis(const CLI::App& command);

// The help's formatter with the synopsis as its usage: a command's help
// shows "Usage: quintrel-sim <synopsis>", the program's "Usage:" and one
// line per command (in the command table's order), then its own options.
std::shared_ptr<CLI::Formatter> SynopsisFormatter();

}  // namespace quintrel::sim_tool
