#include "ui_test_support.h"

#include <QDir>
#include <QFile>

#include "data/random.h"
#include "storage/file_api.h"
#include "test_support.h"
#include "ui/control_map.h"

namespace quintrel::testing {

TFreshFolder::TFreshFolder() : previous_(QDir::currentPath()) {
  if (!folder_.isValid() || !QDir::setCurrent(folder_.path())) qFatal("no temporary folder");
}

TFreshFolder::~TFreshFolder() { QDir::setCurrent(previous_); }

TErrorRecorder::TErrorRecorder() : shown_(std::make_shared<std::vector<TShownError>>()) {
  SetErrorPresenter([shown = shown_](const QString& caption, const QString& text) {
    shown->push_back({caption, text});
  });
}

TErrorRecorder::~TErrorRecorder() { SetErrorPresenter({}); }

TWindowFixture::TWindowFixture() {
  ZeroAllTables();
  SetFileApi(nullptr);
  RandomState = 12345;
  Form = std::make_unique<TForm1>();
}

TWindowFixture::~TWindowFixture() {
  Form.reset();
  SetFileApi(nullptr);
}

QLineEdit* Box(TForm1& form, int number) {
  return Control<QLineEdit>(form, QString::fromStdString(BoxName(number)));
}

bool ShowAndActivate(TForm1& form) {
  form.show();
  if (!QTest::qWaitForWindowActive(&form)) return false;
  return QTest::qWaitFor([&] { return form.Activated(); });
}

std::map<QString, QString> AllBoxTexts(TForm1& form) {
  std::map<QString, QString> texts;
  for (QLineEdit* box : form.findChildren<QLineEdit*>()) {
    if (box->objectName().startsWith("Edit")) texts[box->objectName()] = box->text();
  }
  return texts;
}

void MarkResultBoxes(TForm1& form, const QString& marker) {
  for (TTableId table : kAllTables) {
    if (table == TTableId::Teams) continue;
    for (int k = 1; k <= TableSlots(table); ++k) Box(form, ResultBox(table, k))->setText(marker);
  }
}

std::string SampleBracket() {
  QFile file(QStringLiteral(QUINTREL_SAMPLE_BRACKET));
  if (!file.open(QIODevice::ReadOnly)) qFatal("sample bracket missing");
  return file.readAll().toStdString();
}

}  // namespace quintrel::testing
