// The odds beside the window: the shared odds source (on the game model kept
// from the last start), the box tooltips, the
// "Odds..." context menu of the window's and tab pages' background, Ctrl+D,
// and the odds window they open.
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

#include "ui/error_handler.h"
#include "ui/form.h"
#include "ui/odds_model_settings.h"
#include "ui/odds_source.h"
#include "ui/odds_tooltips.h"
#include "ui/odds_window.h"

namespace quintrel {

namespace {

const QKeySequence kOddsShortcut(Qt::CTRL | Qt::Key_D);

// Offers "Odds..." for a right-click on the background: the form itself, a
// tab page or a caption (a label has no menu of its own). The edit boxes show
// their own edit menu and never pass the event on; the Run button and the tab
// bar pass it on but get no menu.
class TOddsMenu : public QObject {
 public:
  explicit TOddsMenu(TForm1& form) : QObject(&form), form_(form) { form.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &form_ || event->type() != QEvent::ContextMenu) return false;
    auto* menu_event = static_cast<QContextMenuEvent*>(event);
    if (!OnBackground(form_.childAt(menu_event->pos()))) return false;
    auto* menu = new QMenu(&form_);
    menu->setObjectName("OddsContextMenu");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* odds = menu->addAction("Odds...");
    odds->setShortcut(kOddsShortcut);
    connect(odds, &QAction::triggered, &form_, [this] { form_.ShowOdds(); });
    // The picture beside the odds (both show the field), then the file commands.
    QAction* picture = menu->addAction("Save picture...");
    connect(picture, &QAction::triggered, &form_, [this] { form_.SavePicture(); });
    form_.AddFileActions(*menu);
    menu->popup(menu_event->globalPos());
    return true;
  }

 private:
  bool OnBackground(QWidget* target) const {
    return target == nullptr || target == form_.TabSheet1 || target == form_.TabSheet2 ||
           target == form_.TabSheet3 || target == form_.TabSheet4 ||
           qobject_cast<QLabel*>(target) != nullptr;
  }

  TForm1& form_;
};

}  // namespace

void TForm1::InstallOdds() {
  odds_source_ = std::make_unique<TOddsSource>();
  // The odds' model of the last start, before anything shows odds.
  odds_model_note_ = RestoreOddsModel(*odds_source_);
  odds_tooltips_ = std::make_unique<TOddsTooltips>(*this, *odds_source_);
  new TOddsMenu(*this);
  auto* shortcut = new QShortcut(kOddsShortcut, this);
  shortcut->setContext(Qt::WindowShortcut);
  connect(shortcut, &QShortcut::activated, this, [this] { ShowOdds(); });
  // A Run changes the tables, which are the next Run's field when the file
  // cannot be read; this is the Run's second handler, after the Run itself.
  connect(Button2, &QPushButton::clicked, this, [this] { odds_source_->Invalidate(); });
}

void TForm1::ShowOdds() {
  RunHandler([this] {
    if (!odds_window_) {
      odds_window_ = std::make_unique<TOddsWindow>(*odds_source_, nullptr, odds_model_note_);
      // The program ends when the main window closes, odds window or not.
      odds_window_->setAttribute(Qt::WA_QuitOnClose, false);
    } else if (!odds_window_->isVisible()) {
      odds_window_->Refresh();
    }
    odds_window_->show();
    odds_window_->raise();
    odds_window_->activateWindow();
  });
}

}  // namespace quintrel
