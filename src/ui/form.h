// The one window, Form1 of class TForm1: the four region tabs with their team
// rows and first three rounds, the Final Four, finalist and champion boxes,
// the "Random Seed" box and the "Run" button. Controls keep their layout names
// as object names; display, the Run and entry validation reach boxes only
// through the control map.
//
// Where the methods live, one file per group:
//   form.cpp        building the window from the layout, box lookup, the
//                   activation and timer handlers
//   run_button.cpp  the Run button's handler (Button2Click)
//   display.cpp     display: tables into boxes
//   entry.cpp       entry validation: boxes into tables
//   commands.cpp    the file commands (Button1/3/5/6Click)
//   file_actions.cpp  the file commands in the context menu, Ctrl+S and F5
//   odds_actions.cpp  the odds beside the window: box tooltips, the context
//                   menu and Ctrl+D that open the odds window
//   picture_actions.cpp  "Save picture...": the bracket picture of what the
//                   window shows (its dialog in picture_dialog.*)
// The odds feature's own classes live apart from the form:
//   odds_source.*   the next Run's field and its exact odds, kept until the
//                   bracket file (or, without one, the tables) change
//   odds_tooltips.* the name and result boxes' tooltips
//   odds_window.*   the "Quintrel odds" window; its table model (odds_model.*),
//                   chart (odds_chart.*) and simulation thread
//                   (odds_simulation_run.*); odds_labels.* writes the figures;
//                   its what-if conditions (odds_window_conditions.cpp) and
//                   game model (odds_window_model.cpp), the model kept between
//                   starts by odds_model_settings.*
// A new window feature gets a file of its own beside these, its methods
// declared here under a heading of their own.
#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "data/tables.h"
#include "picture/picture_bracket.h"
#include "ui/control_map.h"

class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;

namespace quintrel {

class TActivationBinder;
class TOddsSource;
class TOddsTooltips;
class TOddsWindow;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Builds every control from the layout and starts Timer1. Needs the
  // application object.
  explicit TForm1(QWidget* parent = nullptr);
  // Deletes the odds window and the box tooltips, then the odds source they
  // refer to, all before the boxes.
  ~TForm1() override;

  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QWidget* TabSheet3 = nullptr;
  QWidget* TabSheet4 = nullptr;
  QPushButton* Button2 = nullptr;
  QLineEdit* Edit10 = nullptr;
  QTimer* Timer1 = nullptr;

  // The box "Edit<number>"; nullptr when the layout has no such box.
  QLineEdit* Edit(TBoxNumber number) const;

  // Whether the activation event has been raised (it is raised once).
  bool Activated() const;

  // Event handlers. Raised by the window's events they run guarded: an error
  // that escapes one is shown by the default error handler. Called directly
  // the error leaves the call.

  // OnActivate: ReloadAndShow.
  void FormActivate();
  // Button2's OnClick, the Run: the seed text of Edit10, ReloadAndShow, then
  // every undecided game, each winner's name shown in its slot's box.
  void Button2Click();
  // Timer1's OnTimer: stirs the random source.
  void Timer1Timer();

  // Display: tables into boxes. None of them reads a box or clears one; each
  // passes records through CurrentTeam.

  // Writes CurrentTeam's name, Rank, Wins and Losses into the four boxes.
  void ShowTeamRow(QLineEdit* NameBox, QLineEdit* RankBox, QLineEdit* WinsBox, QLineEdit* LossBox);
  // Teams slot k (1..64) into its row boxes.
  void ShowTeamSlot(int k);
  // ShowTeamSlot for k = 1..64.
  void ShowAllTeams();
  // Last32 slot j (1..32) or Last16 slot j (1..16): its name into its result
  // box when its Rank is not 0; otherwise the box keeps its text.
  void ShowRoundSlot(TTableId table, int j);
  // ShowAllTeams, then ShowRoundSlot on Last32 1..32 and Last16 1..16: what
  // a successful reload shows.
  void ShowReloaded();
  // LoadBracket; when the file was opened, ShowReloaded. When it could not be
  // opened nothing changes; a read error leaves the tables as the loader left
  // them and no box changed.
  void ReloadAndShow();

  // Entry validation: boxes into tables, through CurrentTeam. Each number box
  // under check is first painted clWindow and turns clSilver when its text
  // fails; no message is shown.

  // Fills CurrentTeam from one row: cleared, then the name box's text cut to
  // 18 characters; then, while EntryValid holds, Rank (1..16), Wins (1..39)
  // and Losses (0..39, an empty box is 0) in turn. The first failing check
  // turns EntryValid false, paints its box silver and ends the row, leaving
  // that field and the later ones 0 and their boxes unread and unpainted.
  void ReadTeamRow(QLineEdit* NameBox, QLineEdit* RankBox, QLineEdit* WinsBox, QLineEdit* LossBox);
  // ReadTeamRow on the row boxes of Teams slot k (1..64), then CurrentTeam
  // into Teams slot k, whether the row passed or not.
  void ReadTeamSlot(int k);

  // The file commands, which no control of the layout raises: the context
  // menu and keys of file_actions.cpp do (see AddFileActions), and so does a
  // call. Each runs guarded like an event handler, so an error is shown by
  // the default error handler, keeps what the command had changed, and does
  // not leave the call. A successful save says so with AnnounceSaved.

  // The entry pass: EntryValid true, ReadTeamSlot for k = 1..64, then, only
  // if every row passed, SaveRoster to roster.dat. A failed pass writes no
  // file.
  void Button1Click();
  // LoadRoster from roster.dat; when the file was opened, ShowAllTeams. A
  // missing file changes nothing; a read error leaves Teams as the loader
  // left it and no box changed. Result tables and boxes are never touched.
  void Button3Click();
  // SaveBracket to brackets.txt: Teams, Last32, Last16 and Last8; the odds
  // then follow the saved file.
  void Button5Click();
  // ReloadAndShow, as the activation does.
  void Button6Click();

  // The file commands in reach: appends to a context menu, in this order,
  // "Save bracket" (Button5Click, Ctrl+S), "Reload bracket" (Button6Click,
  // F5), "Check entries and save roster" (Button1Click) and "Load roster"
  // (Button3Click), with the object names SaveBracketAction,
  // ReloadBracketAction, SaveRosterAction and LoadRosterAction. Ctrl+S and
  // F5 work anywhere in the window (installed with it).
  void AddFileActions(QMenu& menu);
  // Says that `file` was saved in a tooltip of a few seconds at the mouse
  // (or over the window's middle when the mouse is elsewhere): no box, the
  // layout and the title stay as they are.
  void AnnounceSaved(const QString& file);

  // Odds: the chances of the field the next Run would play, shown beside the
  // window without changing it. The name and result boxes tell them in their
  // tooltips; a right-click on the window's or a tab page's background offers
  // "Odds..." first (the file commands after it), and Ctrl+D does the same. Nothing here reads or
  // writes a box or a table of the window, or raises its activation. The odds
  // are of the game model chosen in the odds window, the one of the last
  // start at first (odds_model_settings.h).

  // "Odds...": shows the odds window, created on first use as a top-level
  // window of its own; a later request shows and raises the same one (its
  // odds brought up to date when it was closed). Runs guarded when raised.
  void ShowOdds();
  // The odds window; nullptr until first shown.
  TOddsWindow* OddsWindow() const { return odds_window_.get(); }

  // Picture (picture_actions.cpp): "Save picture..." in the background menu,
  // after "Odds...", saves the bracket picture of what the window shows.

  // Asks for a file (a window-modal dialog offering SVG, PDF and PNG), then
  // SavePictureTo runs guarded. Runs guarded when raised.
  void SavePicture();
  // Saves the picture of what the window shows: after a Run, the tables that
  // Run left; before any, the next Run's field with each team's chance to
  // become champion (without chances when they cannot be computed). The
  // format follows the extension. A failure raises the input/output error
  // and leaves any earlier file whole. Changes no table or box.
  void SavePictureTo(const QString& path);
  // The bracket SavePictureTo draws.
  TPictureBracket ShownBracket();

 private:
  void BuildControls();
  // Installs the tooltips, the context menu and Ctrl+D.
  void InstallOdds();
  // Installs the file commands' keys, Ctrl+S and F5.
  void InstallFileActions();
  // Notes each Run, after the Run's own handler, for the picture.
  void InstallPicture();

  std::array<QLineEdit*, kLastBoxNumber + 1> edits_{};
  TActivationBinder* activation_ = nullptr;
  // The odds source first: the tooltips and the odds window refer to it, so
  // they are declared after it and go before it (~TForm1 also says so).
  std::unique_ptr<TOddsSource> odds_source_;
  std::unique_ptr<TOddsTooltips> odds_tooltips_;
  std::unique_ptr<TOddsWindow> odds_window_;
  QString odds_model_note_;    // why the stored odds model is not in force, if it is not
  bool run_shown_ = false;     // a Run was played: the window shows its results
  std::string run_seed_text_;  // the seed text of that Run, as bytes
};

}  // namespace quintrel
