/*
 * Builds the next Run's field under a scoped guard that puts the global tables back when it leaves
 * scope, even on a throw.
 */
#include "odds/next_run_field.h"

#include "data/tables.h"
#include "sim/tournament.h"

namespace quintrel {

TNextRunField ReadNextRunField(const std::string& path) {
  const TScopedTables kept;
  TNextRunField next;
  LoadBracketFrom(path, next.FileOpened);
  next.Field = BuildOddsField();
  return next;
}

}  // namespace quintrel
