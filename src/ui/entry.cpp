// Entry validation: the team rows read back into Teams, the first offending
// number box painted silver.
#include <QLineEdit>

#include "ui/box_color.h"
#include "ui/box_text.h"
#include "ui/form.h"
#include "ui/validate_number.h"

namespace quintrel {

namespace {

// The allowed values of a row's numbers, bounds included. A team has won at
// least one game, but may have lost none; only an empty Loss box is 0.
struct TNumberRule {
  std::int32_t TTeam::*Field;
  int Lower;
  int Upper;
};

constexpr TNumberRule kRankRule = {&TTeam::Rank, 1, 16};
constexpr TNumberRule kWinsRule = {&TTeam::Wins, 1, 39};
constexpr TNumberRule kLossRule = {&TTeam::Losses, 0, 39};

// One number of the row, unless an earlier check of the pass has failed.
void ReadNumber(QLineEdit& box, const TNumberRule& rule) {
  if (!EntryValid) return;
  PaintBox(box, TColor::clWindow);
  ValidateNumber(BytesOfText(box.text()), CurrentTeam.*rule.Field, rule.Lower, rule.Upper,
                 EntryValid);
  if (!EntryValid) PaintBox(box, TColor::clSilver);
}

}  // namespace

void TForm1::ReadTeamRow(QLineEdit* NameBox, QLineEdit* RankBox, QLineEdit* WinsBox,
                         QLineEdit* LossBox) {
  ClearTeam();
  SetName(CurrentTeam, BytesOfText(NameBox->text()));
  ReadNumber(*RankBox, kRankRule);
  ReadNumber(*WinsBox, kWinsRule);
  ReadNumber(*LossBox, kLossRule);
}

void TForm1::ReadTeamSlot(int k) {
  const TRowBoxes& row = RowBoxes(k);
  ReadTeamRow(Edit(row.Name), Edit(row.Rank), Edit(row.Wins), Edit(row.Loss));
  Teams[k] = CurrentTeam;
}

}  // namespace quintrel
