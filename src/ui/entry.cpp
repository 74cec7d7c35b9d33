// Entry validation: the team rows read back into Teams, the first offending
// number box painted silver.
#include <QLineEdit>

#include "data/entry_ranges.h"
#include "ui/box_color.h"
#include "ui/box_text.h"
#include "ui/form.h"
#include "ui/validate_number.h"

namespace quintrel {

namespace {

// One number of the row against its entry range, unless an earlier check of
// the pass has failed; only an empty Loss box is 0.
void ReadNumber(QLineEdit& box, const TEntryRange& range) {
  if (!EntryValid) return;
  PaintBox(box, TColor::clWindow);
  ValidateNumber(BytesOfText(box.text()), CurrentTeam.*range.Member, range.Lower, range.Upper,
                 EntryValid);
  if (!EntryValid) PaintBox(box, TColor::clSilver);
}

}  // namespace

void TForm1::ReadTeamRow(QLineEdit* NameBox, QLineEdit* RankBox, QLineEdit* WinsBox,
                         QLineEdit* LossBox) {
  ClearTeam();
  SetName(CurrentTeam, BytesOfText(NameBox->text()));
  ReadNumber(*RankBox, kRankRange);
  ReadNumber(*WinsBox, kWinsRange);
  ReadNumber(*LossBox, kLossesRange);
}

void TForm1::ReadTeamSlot(int k) {
  const TRowBoxes& row = RowBoxes(k);
  ReadTeamRow(Edit(row.Name), Edit(row.Rank), Edit(row.Wins), Edit(row.Loss));
  Teams[k] = CurrentTeam;
}

}  // namespace quintrel
