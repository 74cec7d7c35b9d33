// Display: copies the tables into the boxes of the window, one record at a
// time through CurrentTeam, never reading or clearing a box.
#include <QLineEdit>

#include "data/numbers.h"
#include "storage/bracket_file.h"
#include "ui/box_text.h"
#include "ui/form.h"

namespace quintrel {

// The four boxes are written from CurrentTeam, which the caller sets first.
void TForm1::ShowTeamRow(QLineEdit* NameBox, QLineEdit* RankBox, QLineEdit* WinsBox,
                         QLineEdit* LossBox) {
  SetBoxText(*NameBox, NameOf(CurrentTeam));
  SetBoxText(*RankBox, FormatInt(CurrentTeam.Rank));
  SetBoxText(*WinsBox, FormatInt(CurrentTeam.Wins));
  SetBoxText(*LossBox, FormatInt(CurrentTeam.Losses));
}

void TForm1::ShowTeamSlot(int k) {
  // Teams is indexed by k directly, while result tables below use j - 1.
  CurrentTeam = Teams[k];
  const TRowBoxes& row = RowBoxes(k);
  ShowTeamRow(Edit(row.Name), Edit(row.Rank), Edit(row.Wins), Edit(row.Loss));
}

void TForm1::ShowAllTeams() {
  for (int k = 1; k <= kTeamCount; ++k) ShowTeamSlot(k);
}

void TForm1::ShowRoundSlot(TTableId table, int j) {
  CurrentTeam = TableRecords(table)[static_cast<std::size_t>(j - 1)];
  // A record of rank 0 writes nothing, so its box keeps whatever it showed.
  if (CurrentTeam.Rank != 0) SetBoxText(*Edit(ResultBox(table, j)), NameOf(CurrentTeam));
}

void TForm1::ShowReloaded() {
  ShowAllTeams();
  // After a reload, only the teams and the Last32 and Last16 boxes are rewritten; the later
  // tables' boxes keep their text.
  for (int j = 1; j <= Last32.kSlots; ++j) ShowRoundSlot(TTableId::Last32, j);
  for (int j = 1; j <= Last16.kSlots; ++j) ShowRoundSlot(TTableId::Last16, j);
}

void TForm1::ReloadAndShow() {
  bool ok = false;
  // When the load reports failure, the boxes stay as they were.
  LoadBracket(ok);
  if (ok) ShowReloaded();
}

}  // namespace quintrel
