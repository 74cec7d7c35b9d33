/*
 * Builds the window from WindowLayout. Each entry creates its control under a parent built for an
 * earlier entry, then places and styles it. Edit boxes are recorded in edits_ by their box number,
 * and tab stops are collected per parent; the tab chain is then set by a depth-first walk ordered
 * by TabOrder. The constructor then connects Timer1, Button2 and the activation through
 * RunHandler, installs the odds, file and picture features, and starts the timer last. The
 * destructor deletes the odds parts in dependency order.
 */
#include "ui/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/error.h"
#include "data/random.h"
#include "ui/activation.h"
#include "ui/error_handler.h"
#include "ui/layout.h"
#include "ui/odds_source.h"
#include "ui/odds_tooltips.h"
#include "ui/odds_window.h"
#include "ui/window_font.h"

namespace quintrel {

namespace {

// The parent of a tab sheet must be the QTabWidget built for an earlier entry, because of the
// static_cast; addTab parents the sheet. Returns nullptr only for a kind the switch does not name.
QWidget* CreateControl(const TControlLayout& layout_entry, QWidget* parent) {
  const QString text = QString::fromLatin1(layout_entry.Text);
  switch (layout_entry.Kind) {
    case TControlKind::PageControl: return new QTabWidget(parent);
    case TControlKind::TabSheet: {
      auto* sheet = new QWidget;
      static_cast<QTabWidget*>(parent)->addTab(sheet, text);
      return sheet;
    }
    case TControlKind::Label: return new QLabel(text, parent);
    case TControlKind::Edit: {
      auto* edit = new QLineEdit(text, parent);
      edit->setReadOnly(layout_entry.ReadOnly);
      return edit;
    }
    case TControlKind::Button: return new QPushButton(text, parent);
  }
  return nullptr;
}

// Bold and BoldRed both set bold. Only BoldRed also paints the palette's Text role red.
void ApplyFontStyle(QWidget& control, TControlFont style) {
  if (style == TControlFont::Plain) return;
  QFont font = control.font();
  font.setBold(true);
  control.setFont(font);
  if (style == TControlFont::BoldRed) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::Text, Qt::red);
    control.setPalette(palette);
  }
}

void Place(QWidget& control, const TControlLayout& layout_entry) {
  if (layout_entry.Kind == TControlKind::TabSheet) return;  // the page control places its sheets
  // A width of 0 or less takes the control's size hint, as the layout's labels have. The height
  // always comes from the entry.
  const int width = layout_entry.Width > 0 ? layout_entry.Width : control.sizeHint().width();
  control.setGeometry(layout_entry.Left, layout_entry.Top, width, layout_entry.Height);
}

// A control's tab stops in the order Tab visits them: the control itself,
// then its own children's stops by their tab order. A tab sheet is no stop
// itself, only its boxes are; Qt passes over the boxes of hidden sheets.
struct TTabNode {
  const TControlLayout* Layout;
  QWidget* Widget;
};

// Depth-first: each stop is followed at once by its own children's stops, so a sheet's boxes join
// the chain where the sheet stands. stable_sort keeps layout order among equal TabOrder values.
// For example, PageControl1 (TabOrder 0) and all four sheets' boxes come before Edit7 (1).
void AppendTabChain(const std::string& parent,
                    const std::map<std::string, std::vector<TTabNode>>& children,
                    std::vector<QWidget*>& chain) {
  const auto found = children.find(parent);
  if (found == children.end()) return;
  std::vector<TTabNode> stops = found->second;
  std::stable_sort(stops.begin(), stops.end(), [](const TTabNode& a, const TTabNode& b) {
    return a.Layout->TabOrder < b.Layout->TabOrder;
  });
  for (const TTabNode& stop : stops) {
    if (stop.Layout->Kind != TControlKind::TabSheet) chain.push_back(stop.Widget);
    AppendTabChain(stop.Layout->Name, children, chain);
  }
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setObjectName(kWindowName);
  setWindowTitle(QString::fromLatin1(kWindow.Caption));
  setFont(WindowFont());
  move(kWindow.Left, kWindow.Top);
  resize(kWindow.ClientWidth, kWindow.ClientHeight);
  BuildControls();

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(kTimerInterval);
  connect(Timer1, &QTimer::timeout, this, [this] { RunHandler([this] { Timer1Timer(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { RunHandler([this] { Button2Click(); }); });
  activation_ = new TActivationBinder(*this, [this] { RunHandler([this] { FormActivate(); }); });
  InstallOdds();
  InstallFileActions();
  InstallPicture();
  Timer1->start();
}

// The odds window and the box tooltips hold references to the odds source, and
// the tooltips watch boxes that QWidget deletes after this body: so the window
// goes first, then the tooltips, then the source, explicitly here and not by
// the order of the members alone.
TForm1::~TForm1() {
  odds_window_.reset();
  odds_tooltips_.reset();
  odds_source_.reset();
}

void TForm1::BuildControls() {
  // The map starts with the window itself, so entries placed on the window find their parent. at()
  // throws when an entry names a parent not yet built, so parents must be listed before their
  // children.
  std::map<std::string, QWidget*> by_name = {{kWindowName, this}};
  std::map<std::string, std::vector<TTabNode>> tab_children;
  for (const TControlLayout& layout_entry : WindowLayout()) {
    QWidget* control = CreateControl(layout_entry, by_name.at(layout_entry.Parent));
    control->setObjectName(QString::fromStdString(layout_entry.Name));
    Place(*control, layout_entry);
    ApplyFontStyle(*control, layout_entry.Font);
    by_name[layout_entry.Name] = control;
    // Entries with a negative TabOrder are left out of the tab chain.
    if (layout_entry.TabOrder >= 0)
      tab_children[layout_entry.Parent].push_back({&layout_entry, control});
    if (layout_entry.Kind == TControlKind::Edit) {
      // This is the edits_ slot for the box's number. A slot that is already filled means two
      // entries share a number, which throws InvalidLayout and leaves the controls built so far in
      // place.
      QLineEdit*& box = edits_[static_cast<std::size_t>(BoxNumberOf(layout_entry.Name))];
      if (box != nullptr) {
        throw TError::InvalidLayout("Window layout: two boxes named " + layout_entry.Name);
      }
      box = static_cast<QLineEdit*>(control);
    }
  }

  PageControl1 = static_cast<QTabWidget*>(by_name.at("PageControl1"));
  PageControl1->setCurrentIndex(0);
  TabSheet1 = by_name.at("TabSheet1");
  TabSheet2 = by_name.at("TabSheet2");
  TabSheet3 = by_name.at("TabSheet3");
  TabSheet4 = by_name.at("TabSheet4");
  Button2 = static_cast<QPushButton*>(by_name.at("Button2"));
  Edit10 = Edit(kSeedBox);

  std::vector<QWidget*> chain;
  AppendTabChain(kWindowName, tab_children, chain);
  for (std::size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

QLineEdit* TForm1::Edit(TBoxNumber number) const {
  // Numbers outside 0..kLastBoxNumber give nullptr instead of indexing past edits_. An in-range
  // number with no box also gives nullptr, since edits_ starts zero-filled.
  if (number < 0 || number > kLastBoxNumber) return nullptr;
  return edits_[static_cast<std::size_t>(number)];
}

bool TForm1::Activated() const { return activation_->Raised(); }

void TForm1::FormActivate() { ReloadAndShow(); }

void TForm1::Timer1Timer() { StirRandom(); }

}  // namespace quintrel
