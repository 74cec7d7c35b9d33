// Pieces of the sentences a bracket check writes. Names are put in as
// stored; numbers as FormatInt writes them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables.h"
#include "data/team.h"

namespace quintrel {

// "\"Name\"", the name's bytes unchanged.
std::string QuotedName(std::string_view name);

// "\"Name\" rank 1, wins 30, losses 4"; "an empty record" for an all-zero one.
std::string RecordText(const TTeam& record);

// "line 9", or "no line" for 0.
std::string LineRef(std::int64_t line);

}  // namespace quintrel
