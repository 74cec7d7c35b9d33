/*
 * Maps each finding kind to its severity and its stable identifier through one constant table.
 * FindingId and SeverityOf both read the same row, so a kind's id and its severity are always
 * changed together, in kKinds.
 */
#include "check/bracket_findings.h"

namespace quintrel {

namespace {

struct TKindRow {
  TFindingKind Kind;
  TSeverity Severity;
  std::string_view Id;
};

// RowOf searches by Kind, so the order of the rows is not relied on. A kind given no row here
// would fall to row 0 and get the "accepted" id and Note severity.
constexpr TKindRow kKinds[] = {
    {TFindingKind::Accepted, TSeverity::Note, "accepted"},
    {TFindingKind::LeadingMark, TSeverity::Note, "skipped-leading-mark"},
    {TFindingKind::TooShort, TSeverity::Note, "skipped-too-short"},
    {TFindingKind::NoNumber, TSeverity::Note, "skipped-no-number"},
    {TFindingKind::PastLastPosition, TSeverity::Note, "skipped-past-last-position"},
    {TFindingKind::EndOfFileMark, TSeverity::Note, "end-of-file-mark"},
    {TFindingKind::OutsideEntryRange, TSeverity::Warning, "entry-range"},
    {TFindingKind::NumberCut, TSeverity::Warning, "number-cut"},
    {TFindingKind::NumberDropped, TSeverity::Warning, "number-dropped"},
    {TFindingKind::NameCut, TSeverity::Warning, "name-cut"},
    {TFindingKind::UnknownWinner, TSeverity::Warning, "unknown-winner"},
    {TFindingKind::HiddenResult, TSeverity::Warning, "hidden-result"},
    {TFindingKind::DuplicateName, TSeverity::Warning, "duplicate-name"},
    {TFindingKind::MissingTeams, TSeverity::Warning, "missing-teams"},
    {TFindingKind::LooksLikeUtf8, TSeverity::Warning, "looks-like-utf8"},
    {TFindingKind::NoChance, TSeverity::Error, "no-chance"},
    {TFindingKind::EndlessGame, TSeverity::Error, "endless-game"},
    {TFindingKind::SlowGame, TSeverity::Error, "slow-game"},
};

// A linear scan over the 18 rows. For example, SlowGame matches only at the last row, which gives
// Error and "slow-game".
const TKindRow& RowOf(TFindingKind kind) {
  for (const TKindRow& row : kKinds) {
    if (row.Kind == kind) return row;
  }
  return kKinds[0];  // not reached: every kind has a row
}

}  // namespace

std::string_view FindingId(TFindingKind kind) { return RowOf(kind).Id; }

TSeverity SeverityOf(TFindingKind kind) { return RowOf(kind).Severity; }

}  // namespace quintrel
