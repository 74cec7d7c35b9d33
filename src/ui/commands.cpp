// The commands the window's layout binds to no control: save the typed-in
// field as the roster, load the roster, save the bracket, reload it.
#include "storage/bracket_file.h"
#include "storage/roster_file.h"
#include "ui/error_handler.h"
#include "ui/form.h"

namespace quintrel {

namespace {

constexpr char kRosterStem[] = "roster";     // roster.dat
constexpr char kBracketStem[] = "brackets";  // brackets.txt

}  // namespace

void TForm1::Button1Click() {
  RunHandler([this] {
    EntryValid = true;
    for (int k = 1; k <= kTeamCount; ++k) ReadTeamSlot(k);
    if (!EntryValid) return;
    bool ok = false;
    SaveRoster(kRosterStem, ok);
  });
}

void TForm1::Button3Click() {
  RunHandler([this] {
    bool ok = false;
    LoadRoster(kRosterStem, ok);
    if (ok) ShowAllTeams();
  });
}

void TForm1::Button5Click() {
  RunHandler([] {
    bool ok = false;  // a failed save raises; the flag adds nothing
    SaveBracket(kBracketStem, ok);
  });
}

void TForm1::Button6Click() {
  RunHandler([this] { ReloadAndShow(); });
}

}  // namespace quintrel
