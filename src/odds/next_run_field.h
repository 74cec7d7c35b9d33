// The field of the next Run, read without disturbing the tables: the window's
// odds look at what "Run" would play while the window keeps showing (and the
// user keeps typing into) the tables as they stand.
#pragma once

#include <string>

#include "sim/odds_field.h"
#include "storage/bracket_file.h"

namespace quintrel {

struct TNextRunField {
  TOddsField Field;
  // Whether the bracket file was read; when not, the field is the tables as
  // they stand, as a Run would play them.
  bool FileOpened = false;
};

// Reloads the bracket file at `path` as a Run's reload does (LoadBracketFrom)
// and builds the odds field from the result, then puts back all seven tables
// and the scratch cells the loader uses (CurrentTeam, LineText), so nothing
// global has changed afterwards. A read error of the file is raised (the
// input/output error) with the tables and scratch cells put back as well.
TNextRunField ReadNextRunField(const std::string& path = kBracketFileName);

}  // namespace quintrel
