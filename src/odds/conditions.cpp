#include "odds/conditions.h"

#include <algorithm>

#include "data/cp1252.h"
#include "data/error.h"
#include "data/numbers.h"
#include "sim/vocabulary.h"

namespace quintrel {

namespace {

std::string LevelName(int level) { return std::string(TableName(kLevelTable[level])); }

std::string EntrantName(const TOddsField& field, int entrant) {
  return "\"" + Utf8OfBytes(NameOf(field.Entrants[entrant].Record)) + "\"";
}

// The highest level the field itself decides the entrant into, or -1.
int FileDecidedLevel(const TOddsField& field, int entrant) {
  const auto& decided = field.Entrants[entrant].Decided;
  return decided ? static_cast<int>(decided->Table) : -1;
}

// Whether the entrant can hold its path's slot at a level at all.
bool CanHold(const TOddsField& field, int entrant, int level) {
  const int origin = EntrantStart(field, entrant).Origin;
  return field.Possible[level][origin] && field.EntrantOf[level][origin] == entrant;
}

[[noreturn]] void Refuse(std::string message) { throw TError::BadCondition(std::move(message)); }

void CheckRange(const TOddsField& field, const TCondition& c) {
  if (c.Entrant < 0 || c.Entrant >= static_cast<int>(field.Entrants.size())) {
    Refuse("no entrant " + FormatInt(c.Entrant + 1) + " in the field");
  }
  if (c.Level < 1 || c.Level >= kLevels) {
    Refuse("no table at level " + FormatInt(c.Level) + "; the tables are Last32 to Champion");
  }
}

// A lock on its own: the entrant's path up to the table must be free of
// decided slots holding anyone else.
void CheckLock(const TOddsField& field, const TCondition& lock) {
  const TEntrantStart start = EntrantStart(field, lock.Entrant);
  if (lock.Level < start.Level) {
    Refuse(DescribeCondition(field, lock) + " cannot hold: " + EntrantName(field, lock.Entrant) +
           " is decided into " +
           FormatTableSlot(LevelSlot(start.Level, PathSlot(start.Level, start.Origin))) +
           " and never plays for " + LevelName(lock.Level));
  }
  for (int level = start.Level + 1; level <= lock.Level; ++level) {
    const int slot = PathSlot(level, start.Origin);
    if (!field.IsDecided(level, slot) || CanHold(field, lock.Entrant, level)) continue;
    const int holder = field.EntrantOf[level][field.DecidedOrigin[level][slot]];
    Refuse(DescribeCondition(field, lock) +
           " contradicts the bracket: " + FormatTableSlot(LevelSlot(level, slot)) +
           " is decided for " + EntrantName(field, holder));
  }
}

void CheckOut(const TOddsField& field, const TCondition& out) {
  const int decided = FileDecidedLevel(field, out.Entrant);
  if (decided >= out.Level) {
    const auto& slot = *field.Entrants[out.Entrant].Decided;
    Refuse(DescribeCondition(field, out) + " contradicts the bracket, which decides " +
           EntrantName(field, out.Entrant) + " into " + FormatTableSlot(slot));
  }
}

void CheckPair(const TOddsField& field, const TCondition& a, const TCondition& b) {
  const bool a_lock = a.Kind == TConditionKind::Lock;
  const bool b_lock = b.Kind == TConditionKind::Lock;
  if (a.Entrant == b.Entrant) {
    if (a_lock == b_lock) return;
    const TCondition& lock = a_lock ? a : b;
    const TCondition& out = a_lock ? b : a;
    if (lock.Level >= out.Level) {
      Refuse(DescribeCondition(field, a) + " and " + DescribeCondition(field, b) +
             " cannot both hold");
    }
    return;
  }
  if (!a_lock || !b_lock) return;
  const TEntrantStart sa = EntrantStart(field, a.Entrant);
  const TEntrantStart sb = EntrantStart(field, b.Entrant);
  // The first slot both paths pass through, if either lock reaches it.
  for (int level = std::max(sa.Level, sb.Level) + 1; level <= std::min(a.Level, b.Level); ++level) {
    const int slot = PathSlot(level, sa.Origin);
    if (slot != PathSlot(level, sb.Origin)) continue;
    Refuse(DescribeCondition(field, a) + " and " + DescribeCondition(field, b) + " both need " +
           FormatTableSlot(LevelSlot(level, slot)));
  }
}

// Marks the lock's path as decided slots holding the entrant's origin.
void DecidePath(TOddsField& field, const TCondition& lock) {
  const TEntrantStart start = EntrantStart(field, lock.Entrant);
  for (int level = start.Level + 1; level <= lock.Level; ++level) {
    field.DecidedOrigin[level][PathSlot(level, start.Origin)] = start.Origin;
  }
}

// Every slot must keep a possible holder that no out excludes there or below
// (since its last decided slot): then the conditions can all hold, each
// slot's holder coming from one of its sides.
void CheckHolders(const TConditionedField& conditioned, std::span<const TCondition> conditions) {
  const TOddsField& field = conditioned.Field;
  std::uint64_t excluded = 0;  // origins an out keeps from this level's slots
  for (int level = 1; level < kLevels; ++level) {
    std::uint64_t next = 0;
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      const int first = FirstOrigin(level, slot);
      const std::uint64_t under = SlotOriginMask(level, slot);
      const std::uint64_t out =
          (field.IsDecided(level, slot) ? 0 : excluded & under) | conditioned.Excluded[level];
      next |= out & under;
      bool held = false;
      for (int origin = first; origin < first + SlotWidth(level) && !held; ++origin) {
        held = field.Possible[level][origin] && (out >> origin & 1) == 0;
      }
      if (held) continue;
      std::string named;
      for (const TCondition& c : conditions) {
        if (c.Kind != TConditionKind::Out || c.Level > level) continue;
        const int origin = EntrantStart(field, c.Entrant).Origin;
        if (PathSlot(level, origin) != slot) continue;
        named += (named.empty() ? "" : ", ") + DescribeCondition(field, c);
      }
      Refuse("no team is left to hold " + FormatTableSlot(LevelSlot(level, slot)) + ": " + named);
    }
    excluded = next;
  }
}

}  // namespace

bool TConditionedField::HasOuts() const {
  return std::any_of(Excluded.begin(), Excluded.end(), [](std::uint64_t m) { return m != 0; });
}

TEntrantStart EntrantStart(const TOddsField& field, int entrant) {
  const TOddsEntrant& e = field.Entrants[entrant];
  if (e.TeamSlot > 0) return {e.TeamSlot - 1, 0};
  const int level = static_cast<int>(e.Decided->Table);
  return {field.DecidedOrigin[level][e.Decided->Slot - 1], level};
}

std::string DescribeCondition(const TOddsField& field, const TCondition& condition) {
  const std::string name = Utf8OfBytes(NameOf(field.Entrants[condition.Entrant].Record));
  return condition.Kind == TConditionKind::Lock
             ? name + " reaches " + LevelName(condition.Level)
             : name + " goes out before " + LevelName(condition.Level);
}

TConditionedField ApplyConditions(const TOddsField& field, std::span<const TCondition> conditions) {
  for (const TCondition& c : conditions) CheckRange(field, c);
  for (const TCondition& c : conditions) {
    if (c.Kind == TConditionKind::Lock) {
      CheckLock(field, c);
    } else {
      CheckOut(field, c);
    }
  }
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    for (std::size_t j = i + 1; j < conditions.size(); ++j) {
      CheckPair(field, conditions[i], conditions[j]);
    }
  }

  // Copied, not first cleared: the field's tables are whole copies.
  TConditionedField conditioned;
  conditioned.Field = field;
  TOddsField& locked = conditioned.Field;
  for (const TCondition& c : conditions) {
    if (c.Kind == TConditionKind::Lock) DecidePath(locked, c);
  }
  DerivePossible(locked);
  // An out of a team that can no longer reach the table holds in every
  // tournament and excludes nothing.
  for (const TCondition& c : conditions) {
    if (c.Kind != TConditionKind::Out || !CanHold(locked, c.Entrant, c.Level)) continue;
    conditioned.Excluded[c.Level] |= std::uint64_t{1} << EntrantStart(locked, c.Entrant).Origin;
  }
  CheckHolders(conditioned, conditions);
  return conditioned;
}

}  // namespace quintrel
