/*
 * Builds the content of bracket pictures and the strings they draw, before any layout.
 * FieldBracket fills slots from the odds field and its champion chances. EntryBracket fills them
 * from an entry's picks, with optional per-slot chances and marks against results. TablesBracket
 * copies a Run's tables snapshot. The footer, standing and chance helpers compose text, and every
 * outside string passes through DrawableText, so control characters and malformed UTF-8 reach the
 * drawing only as escapes.
 */
#include "picture/picture_bracket.h"

#include <cstdio>

#include "data/cp1252.h"
#include "data/utf8.h"
#include "pool/entry_standing.h"

namespace quintrel {

namespace {

void AppendEscape(std::string& out, const char* format, unsigned value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, format, value);
  out += buffer;
}

}  // namespace

TPictureBracket FieldBracket(const TOddsField& field, const TOdds& odds) {
  TPictureBracket bracket;
  // The last column of an entrant's Reach row is read as its chance to become champion.
  const auto champion_chance = [&odds](int entrant) {
    return odds.Reach[static_cast<std::size_t>(entrant)][kOddsTables - 1];
  };
  // Team slots are indexed by origin directly, so team slot `origin` shows entrant `origin`'s
  // record and chance.
  for (int origin = 0; origin < kOrigins; ++origin) {
    TPictureSlot& slot = bracket.Slots[static_cast<std::size_t>(FlatSlot(0, origin))];
    slot.Holder = field.Entrants[static_cast<std::size_t>(origin)].Record;
    slot.Chance = champion_chance(origin);
  }
  // The bracket file decides up to Last8; results and locks decide any level.
  for (int level = 1; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      const int origin = field.DecidedOrigin[level][slot];
      // A negative origin marks an undecided slot; it keeps no holder and no chance, and the
      // layout draws only its line.
      if (origin < 0) continue;
      TPictureSlot& shown = bracket.Slots[static_cast<std::size_t>(FlatSlot(level, slot))];
      shown.Holder = field.Occupant[level][origin];
      const int entrant = field.EntrantOf[level][origin];
      // A decided slot gets a chance only when its entrant's TeamSlot is 0; otherwise it shows the
      // record alone.
      if (field.Entrants[static_cast<std::size_t>(entrant)].TeamSlot == 0) {
        shown.Chance = champion_chance(entrant);
      }
    }
  }
  return bracket;
}

TPictureBracket EntryBracket(const TOddsField& field, const TEntry& entry,
                             const std::array<std::array<double, kOrigins>, kLevels>* chances,
                             const TEntryResults* results) {
  TPictureBracket bracket;
  for (int origin = 0; origin < kOrigins; ++origin) {
    bracket.Slots[static_cast<std::size_t>(FlatSlot(0, origin))].Holder =
        field.Entrants[static_cast<std::size_t>(origin)].Record;
  }
  for (int pick = 0; pick < kPicks; ++pick) {
    const TPickSlot at = PickSlotOf(pick);
    const int origin = entry.Origin[static_cast<std::size_t>(pick)];
    if (origin >= kOrigins) continue;  // no pick: the slot keeps its line only
    // Pick slots follow one another from kFirstResultSlot, so pick p is drawn at flat slot
    // kFirstResultSlot + p.
    TPictureSlot& shown = bracket.Slots[static_cast<std::size_t>(kFirstResultSlot + pick)];
    shown.Holder = field.Occupant[at.Level][origin];
    if (chances != nullptr) shown.Chance = (*chances)[at.Level][origin];
  }
  // Without results, every pick stays Plain and Standing stays empty.
  if (results == nullptr) return bracket;
  const TEntryMarks marks = MarkEntry(results->Field, entry);
  for (int pick = 0; pick < kPicks; ++pick) {
    const TPickMark& mark = marks[static_cast<std::size_t>(pick)];
    TPictureSlot& shown = bracket.Slots[static_cast<std::size_t>(kFirstResultSlot + pick)];
    if (mark.State == TPickState::Open) continue;
    // Open picks keep Plain and Right becomes Right. Every other state becomes Struck, but only a
    // Wrong pick also shows the team the results put in its slot.
    shown.Mark = mark.State == TPickState::Right ? TSlotMark::Right : TSlotMark::Struck;
    if (mark.State == TPickState::Wrong) {
      shown.Actual = results->Field.Occupant[PickSlotOf(pick).Level][mark.Occupant];
    }
  }
  const TEntryStanding standing = EntryStanding(results->Field, results->Scoring, entry);
  bracket.Standing = StandingText(standing.Score, standing.Max, results->Games);
  return bracket;
}

TPictureBracket TablesBracket(const TTablesSnapshot& tables) {
  TPictureBracket bracket;
  // The snapshot's slots share the bracket's flat indexing; an all-zero record is left empty, so
  // its slot shows only its line.
  for (std::size_t flat = 0; flat < tables.Slots.size(); ++flat) {
    if (!IsZeroRecord(tables.Slots[flat])) bracket.Slots[flat].Holder = tables.Slots[flat];
  }
  return bracket;
}

std::string FieldFooter(std::string_view path, std::string_view model, std::string_view results) {
  std::string footer =
      "The field of " + DrawableText(path) +
      " with its decided results; beside each team its chance to become champion, model " +
      DrawableText(model);
  // Results follow a semicolon only when given, e.g. "...model M; after the 48 games in ...".
  if (!results.empty()) footer += "; " + DrawableText(results);
  return footer;
}

std::string PickFooter(std::string_view path, std::string_view scoring, std::string_view conditions,
                       std::string_view model) {
  std::string footer = "The bracket with the highest expected score for the field of " +
                       DrawableText(path) + ", scoring " + DrawableText(scoring);
  if (!conditions.empty()) footer += "; " + DrawableText(conditions);
  return footer + "; beside each pick its chance to hold its slot, model " + DrawableText(model);
}

std::string EntryFooter(std::string_view path, std::string_view entry, std::string_view results,
                        std::string_view scoring) {
  std::string footer =
      "The entry " + DrawableText(entry) + " on the field of " + DrawableText(path);
  if (!results.empty()) footer += "; " + DrawableText(results);
  if (!scoring.empty()) footer += ", scoring " + DrawableText(scoring);
  return footer;
}

std::string RunFooter(std::string_view path, std::optional<std::uint32_t> state,
                      std::string_view seed_text) {
  std::string footer = "A Run of " + DrawableText(path);
  if (state) footer += " from state " + std::to_string(*state);
  // The seed text is set in curly quotes and escaped like every other outside string.
  return footer + ", seed text \u201C" + DrawableText(seed_text) + "\u201D";
}

std::string StandingText(std::int64_t score, std::int64_t max, int games) {
  // StandingText(340, 1180, 48) gives "Score 340, max 1180 (after 48 results)"; one game gives the
  // singular "result".
  return "Score " + std::to_string(score) + ", max " + std::to_string(max) + " (after " +
         std::to_string(games) + (games == 1 ? " result)" : " results)");
}

std::string ChanceText(double chance) {
  if (chance <= 0) return "0%";
  if (chance >= 1) return "100%";
  // 0.0005 and 0.9995 are where "%.1f" would round to 0.0 or 100.0: 0.0004 gives "<0.1%", 0.2434
  // gives "24.3%".
  if (chance < 0.0005) return "<0.1%";
  if (chance >= 0.9995) return ">99.9%";
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%.1f%%", chance * 100);
  return buffer;
}

std::string DrawableText(std::string_view utf8) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t start = pos;
    // The bytes from start to pos are the sequence just read; a printable code point copies them
    // unchanged, so the output stays UTF-8.
    const char32_t code_point = DecodeUtf8(utf8, pos);
    if (code_point == kNotUtf8) {
      AppendEscape(out, "\\x%02x", static_cast<unsigned char>(utf8[start]));
    } else if (code_point < 0x20 || code_point == 0x7F) {
      // C0 controls and DEL become \xNN, e.g. a tab gives "\x09".
      AppendEscape(out, "\\x%02x", static_cast<unsigned>(code_point));
    } else if ((code_point >= 0x80 && code_point <= 0x9F) || code_point == 0xFFFE ||
               code_point == 0xFFFF) {
      AppendEscape(out, "\\u%04x", static_cast<unsigned>(code_point));
    } else {
      out.append(utf8.substr(start, pos - start));
    }
  }
  return out;
}

// The stored bytes are turned into UTF-8 first, so the escaping rules apply to the decoded
// characters.
std::string DrawableName(std::string_view bytes) { return DrawableText(Utf8OfBytes(bytes)); }

}  // namespace quintrel
