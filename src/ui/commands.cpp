// The commands the window's layout binds to no control (file_actions.cpp
// puts them in the context menu and on keys): save the typed-in field as the
// roster, load the roster, save the bracket, reload it.
#include "storage/bracket_file.h"
#include "storage/roster_file.h"
#include "ui/error_handler.h"
#include "ui/form.h"
#include "ui/odds_source.h"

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
    AnnounceSaved("roster.dat");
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
  RunHandler([this] {
    bool ok = false;  // a failed save raises; the flag adds nothing
    SaveBracket(kBracketStem, ok);
    // The odds follow the file; they are not left to notice the change.
    odds_source_->Invalidate();
    AnnounceSaved(kBracketFileName);
  });
}

void TForm1::Button6Click() {
  RunHandler([this] { ReloadAndShow(); });
}

}  // namespace quintrel
