// What-if conditions on the odds: a team locked into a table, or out before
// one. A lock is a result set by hand: every slot on the team's path up to the
// table becomes a decided slot holding the team's winner record, exactly as a
// decided slot of the bracket file does. An out is a condition on the whole
// tournament: the odds become P(... | the team does not reach the table).
// Conditions are a question asked of the odds; they never touch the tables.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sim/odds_field.h"

namespace quintrel {

enum class TConditionKind { Lock, Out };

struct TCondition {
  TConditionKind Kind = TConditionKind::Lock;
  int Entrant = 0;  // index into TOddsField::Entrants
  int Level = 1;    // the table: 1 Last32 .. 6 Champion

  friend bool operator==(const TCondition&, const TCondition&) = default;
};

// Per level: bit o set when origin o may not hold its slot at that level.
using TOriginMask = std::array<std::uint64_t, kLevels>;

// A field with conditions applied: the locks as decided slots, the outs as
// origins excluded from a level's slots.
struct TConditionedField {
  TOddsField Field;
  TOriginMask Excluded{};

  bool HasOuts() const;
};

// The origin an entrant's path starts from and the level it starts at: a team
// of the field its Teams slot at level 0, a decided record of its own the
// origin and level of its slot.
struct TEntrantStart {
  int Origin;
  int Level;
};
TEntrantStart EntrantStart(const TOddsField& field, int entrant);

// "Coldwater reaches FinalFour", "Harbor City goes out before Last16": the
// condition in words, the name as UTF-8 (from Windows-1252).
std::string DescribeCondition(const TOddsField& field, const TCondition& condition);

// Checks that the conditions can all hold on the field, then applies them.
// Throws TError::BadCondition, naming the conditions concerned, for an entrant
// or level out of range, two teams locked into one slot, a lock against a
// decided slot of the field, a lock below the slot a decided record holds, a
// lock and an out of one team that contradict, an out of a team the field
// already decides into that table, and outs that leave a slot no possible
// holder. Leaves the field as it was.
TConditionedField ApplyConditions(const TOddsField& field, std::span<const TCondition> conditions);

}  // namespace quintrel
