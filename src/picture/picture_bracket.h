// What a bracket picture shows, before any drawing: the holder of each of the
// 127 slots (teams and results), a chance beside some of them, the title and
// the footer. Built from the odds field (the field as it stands) or from the
// tables a Run left; the layout (picture_layout.h) places it on a page.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/team.h"
#include "odds/exact_odds.h"
#include "pool/entry.h"
#include "pool/scoring.h"
#include "sim/bracket_shape.h"
#include "sim/odds_field.h"
#include "sim/tournament.h"

namespace quintrel {

inline constexpr char kDefaultPictureTitle[] = "Quintrel 2015";

// How a pick is drawn against the games played so far: plain (no results,
// or its slot still open), right (green), or struck (red and struck through:
// its slot went to another team, or its team is out before it).
enum class TSlotMark { Plain, Right, Struck };

struct TPictureSlot {
  // The record shown in the slot; an empty slot shows only its line.
  std::optional<TTeam> Holder;
  // The chance (0..1) written beside the slot: the holder's chance to become
  // champion, for the field as it stands.
  std::optional<double> Chance;
  TSlotMark Mark = TSlotMark::Plain;
  // Beside a struck pick whose slot has been played: the team that won it.
  std::optional<TTeam> Actual;
};

struct TPictureBracket {
  // Indexed by FlatSlot(level, slot): Teams 0..63, Last32 64..95, ... Champion 126.
  std::array<TPictureSlot, kFlatSlots> Slots{};
  std::string Title = kDefaultPictureTitle;  // UTF-8
  std::string Footer;                        // UTF-8: what is shown; the version is added
  // UTF-8, on the title's line after the title: an entry's score against the
  // results ("Score 340, max 1180 (after 48 results)"); empty for none.
  std::string Standing;
};

// The field as the next Run would play it: the 64 teams, each with its chance
// to become champion, and the decided result slots holding their records (a
// decided record that is an entrant of its own carries its chance too).
// `odds` belongs to `field` (ExactOdds(field)). Cannot fail.
TPictureBracket FieldBracket(const TOddsField& field, const TOdds& odds);

// The games played so far, for an entry's picture: the field with the
// results applied (ApplyConditions(field, results).Field), the pool's
// scoring and the number of games the results decide (ResultGames).
struct TEntryResults {
  const TOddsField& Field;
  TScoring Scoring;
  int Games = 0;
};

// A bracket of picks (an entry, or the expected-score bracket) on the field
// it was made for: the 64 teams, and each result slot holding its pick's
// record as it would stand there (the wins of the games on its way). With
// `chances` (per level and origin, as SlotChances gives them), each pick
// shows its chance to hold its slot. With `results`, each pick is marked as
// MarkEntry finds it: right, struck beside the team that won its slot, struck
// alone when its team is out before an open slot, plain when open; and the
// standing gives EntryStanding's score and maximum. The entry must be whole
// (CheckEntry finds nothing). Cannot fail.
TPictureBracket EntryBracket(const TOddsField& field, const TEntry& entry,
                             const std::array<std::array<double, kOrigins>, kLevels>* chances,
                             const TEntryResults* results = nullptr);

// The tables as they stand, e.g. after a Run: every slot whose record is not
// all zero shows it. Cannot fail.
TPictureBracket TablesBracket(const TTablesSnapshot& tables);

// The footers the tool and the window share. `path` is UTF-8 as typed;
// `model` names the game model the chances stand on (ModelLabel);
// `results` says what games were played ("after the 48 games in ..."), after
// a semicolon when there are any.
std::string FieldFooter(std::string_view path, std::string_view model,
                        std::string_view results = {});
// The footers of a bracket of picks: the expected-score bracket under a
// scoring (and the what-if conditions in words, when there are any), and an
// entry file (`entry` UTF-8 as typed).
std::string PickFooter(std::string_view path, std::string_view scoring, std::string_view conditions,
                       std::string_view model);
// An entry's picks marked against results add those (`results` as for
// FieldFooter) and the scoring they are scored by.
std::string EntryFooter(std::string_view path, std::string_view entry,
                        std::string_view results = {}, std::string_view scoring = {});
// A Run's footer names its start state when it is known (the window seeds
// from the clock and does not say).
std::string RunFooter(std::string_view path, std::optional<std::uint32_t> state,
                      std::string_view seed_text);

// "Score 340, max 1180 (after 48 results)": an entry's standing as its
// picture's title line gives it.
std::string StandingText(std::int64_t score, std::int64_t max, int games);

// A chance as the picture writes it: "24.3%", "<0.1%" for a chance above 0
// that rounds to nothing, ">99.9%" for one below 1 that rounds to 100, "0%",
// "100%".
std::string ChanceText(double chance);

// Text safe to draw and to write into XML: UTF-8 with every control character
// written as an escape (C0 controls and DEL as \xNN, C1 controls as \u0080 to
// \u009f, and the two non-characters \ufffe and \uffff that XML forbids) and
// every byte outside well-formed UTF-8 as \xNN.
std::string DrawableText(std::string_view utf8);

// A stored name (Windows-1252 bytes) as drawable text.
std::string DrawableName(std::string_view bytes);

}  // namespace quintrel
