// Finding a field team's line in a file of other teams (a ratings file):
// by its name exactly, then ignoring case, spaces and punctuation
// (`St John's` = `st johns`).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quintrel {

// What loose matching compares: ASCII letters in lower case and digits; other
// ASCII characters dropped; bytes above ASCII kept as they are.
std::string LooseNameKey(std::string_view name);

// Where name is among names: the first equal one, else the one whose loose key
// equals name's. -1 when none is; -2 when no name is equal and several
// different names share the loose key (the caller says which).
int MatchTeamName(std::span<const std::string> names, std::string_view name);

// Up to `count` of the names nearest to name, nearest first: by the edit
// distance of their loose keys, ties in the names' order.
std::vector<std::string> ClosestNames(std::span<const std::string> names, std::string_view name,
                                      int count = 3);

}  // namespace quintrel
