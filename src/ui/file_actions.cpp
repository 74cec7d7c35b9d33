// The window's file commands within reach: the background's context menu
// offers them after "Odds...", and Ctrl+S and F5 raise the two bracket
// commands anywhere in the window. A successful save says so in a short
// tooltip, which changes neither the layout nor the title.
#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QToolTip>

#include "ui/form.h"

namespace quintrel {

namespace {

struct TFileAction {
  const char* ObjectName;
  const char* Text;
  const char* Shortcut;  // nullptr: none
  void (TForm1::*Command)();
};

// In the menu's order, after "Odds...".
const TFileAction kFileActions[] = {
    {"SaveBracketAction", "Save bracket", "Ctrl+S", &TForm1::Button5Click},
    {"ReloadBracketAction", "Reload bracket", "F5", &TForm1::Button6Click},
    {"SaveRosterAction", "Check entries and save roster", nullptr, &TForm1::Button1Click},
    {"LoadRosterAction", "Load roster", nullptr, &TForm1::Button3Click},
};

// Long enough to read a file name, short enough not to stand in the way.
constexpr int kSavedTipMs = 2500;

}  // namespace

void TForm1::AddFileActions(QMenu& menu) {
  for (const TFileAction& row : kFileActions) {
    QAction* action = menu.addAction(QString::fromLatin1(row.Text));
    action->setObjectName(QString::fromLatin1(row.ObjectName));
    // Shown in the menu; the window's own shortcut below does the work.
    if (row.Shortcut != nullptr)
      action->setShortcut(QKeySequence(QString::fromLatin1(row.Shortcut)));
    connect(action, &QAction::triggered, this,
            [this, command = row.Command] { (this->*command)(); });
  }
}

void TForm1::InstallFileActions() {
  for (const TFileAction& row : kFileActions) {
    if (row.Shortcut == nullptr) continue;
    auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(row.Shortcut)), this);
    shortcut->setObjectName(QString::fromLatin1(row.ObjectName) + "Shortcut");
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this,
            [this, command = row.Command] { (this->*command)(); });
  }
}

void TForm1::AnnounceSaved(const QString& file) {
  // At the mouse when it is over the window (the menu was used there),
  // otherwise over the window's middle (a key was pressed).
  QPoint at = QCursor::pos();
  if (!frameGeometry().contains(at)) at = mapToGlobal(rect().center());
  QToolTip::showText(at, "Saved " + file, this, QRect(), kSavedTipMs);
}

}  // namespace quintrel
