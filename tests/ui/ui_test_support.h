// Helpers shared by the window tests: a fresh working folder and fresh tables
// per test, a recorder for the default error handler, and lookups that reach
// controls by their object names as a user's script would.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/team.h"
#include "storage/file_api.h"
#include "test_support.h"
#include "ui/application.h"
#include "ui/error_handler.h"
#include "ui/form.h"

namespace quintrel::testing {

// Runs a Qt Test class under the program's own application object, its
// settings named apart from the program's and kept away from the user's.
#define QUINTREL_UI_TEST_MAIN(TestClass)            \
  int main(int argc, char** argv) {                 \
    quintrel::TApplication application(argc, argv); \
    quintrel::testing::NameTestSettings();          \
    TestClass test;                                 \
    return QTest::qExec(&test, argc, argv);         \
  }

// Gives the test program an organization name of its own and its settings
// a temporary folder, so that no test reads or writes the user's settings.
void NameTestSettings();

// The settings (QSettings) in a new empty folder of their own for the
// lifetime of the object.
class TFreshSettings {
 public:
  TFreshSettings();
  ~TFreshSettings();
  QString Path() const { return folder_.path(); }

 private:
  QTemporaryDir folder_;
};

// A new empty current folder for the lifetime of the object.
class TFreshFolder {
 public:
  TFreshFolder();
  ~TFreshFolder();

 private:
  QString previous_;
  QTemporaryDir folder_;
};

// What the default error handler was asked to show.
struct TShownError {
  QString Caption;
  QString Text;
};

// Records errors instead of opening a box, for the lifetime of the object.
class TErrorRecorder {
 public:
  TErrorRecorder();
  const std::vector<TShownError>& Shown() const { return *shown_; }

 private:
  std::shared_ptr<std::vector<TShownError>> shown_;
  TScopedErrorPresenter presenter_;
};

// The per-test world: fresh folder and settings, zeroed tables and file layer, recorded
// errors, a fixed random state, and a new window (not shown yet).
struct TWindowFixture {
  TWindowFixture();
  ~TWindowFixture();

  TFreshFolder Folder;
  TFreshSettings Settings;
  TErrorRecorder Errors;
  std::unique_ptr<TForm1> Form;
};

// Base of the window test classes: every test function gets a fresh folder,
// an error recorder and a new window.
class TWindowTest : public QObject {
  Q_OBJECT

 protected:
  std::optional<TWindowFixture> fixture_;
  TForm1& Form() { return *fixture_->Form; }

 protected slots:
  void init() { fixture_.emplace(); }
  void cleanup() { fixture_.reset(); }
};

// The control of the window (the main window or another) with that object
// name; fails the test when the window has none of that type.
template <typename T = QLineEdit>
T* Control(QWidget& window, const QString& name) {
  T* control = window.findChild<T*>(name);
  if (control == nullptr) qFatal("no control %s", qPrintable(name));
  return control;
}

QLineEdit* Box(TForm1& form, int number);  // "Edit<number>"

// Shows the window and waits until it is active and its activation event
// has been handled.
bool ShowAndActivate(TForm1& form);

// Every edit box of the window with its text, by name.
std::map<QString, QString> AllBoxTexts(TForm1& form);

// Sets the text of every result box (Last32 .. Champion) to `marker`.
void MarkResultBoxes(TForm1& form, const QString& marker);

// Passes every call to the operating system and counts the files opened for
// reading, by name.
class TCountingFileApi : public ForwardingFileApi {
 public:
  int Opens(const std::string& path) const;

  int OpenRead(const std::string& path, int& handle) override;
  int OpenReadWrite(const std::string& path, int& handle) override;

 private:
  std::map<std::string, int> opens_;
};

// The example field shipped with the program.
std::string SampleBracket();

// A record as a row entry builds it: zeroed, then name and numbers.
TTeam Record(std::string_view name, std::int32_t rank, std::int32_t wins, std::int32_t losses);

// Sets (or with nullopt unsets) an environment variable for the lifetime of
// the object.
class TScopedEnv {
 public:
  TScopedEnv(const char* name, const std::optional<QByteArray>& value);
  ~TScopedEnv();

 private:
  const char* name_;
  std::optional<QByteArray> previous_;
};

// The texts of the Name, Rank, Wins and Loss boxes of Teams slot k.
QStringList RowTexts(TForm1& form, int k);

// Sets the text of every team-row box to `marker`.
void MarkRowBoxes(TForm1& form, const QString& marker);

}  // namespace quintrel::testing
