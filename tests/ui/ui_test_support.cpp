/*
 * Implements the shared window-test helpers: scoped objects that swap the current folder, the
 * settings paths, an environment variable or the error presenter and put the old one back in their
 * destructors, plus lookups that reach the window's boxes by number. TWindowFixture's members are
 * built in declaration order (folder, settings, error recorder) before its constructor body resets
 * the tables, file layer and random state and creates the window. On teardown the body drops the
 * window first, so it goes while the recorder and folder still exist. TCountingFileApi forwards
 * each open and counts it per path.
 */
#include "ui_test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include "data/random.h"
#include "storage/file_api.h"
#include "test_support.h"
#include "ui/control_map.h"

namespace quintrel::testing {

// previous_ is declared before folder_, so it records the caller's folder before the temporary one
// exists; qFatal ends the whole test program rather than letting it run in the wrong folder.
TFreshFolder::TFreshFolder() : previous_(QDir::currentPath()) {
  if (!folder_.isValid() || !QDir::setCurrent(folder_.path())) qFatal("no temporary folder");
}

// Runs before folder_ is destroyed, so the process has left the temporary folder by the time
// QTemporaryDir deletes it.
TFreshFolder::~TFreshFolder() { QDir::setCurrent(previous_); }

namespace {

// Points the user's and the system's settings into a folder.
void SettingsIn(const QString& folder) {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder + "/user");
  QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, folder + "/system");
}

// The settings folder of the test program outside any TFreshSettings.
const QString& ProgramSettingsFolder() {
  // Function-local statics are made on the first call and live until the program ends, so every
  // TFreshSettings destructor returns to this same folder.
  static const QTemporaryDir folder;
  if (!folder.isValid()) qFatal("no temporary settings folder");
  static const QString path = folder.path();
  return path;
}

}  // namespace

// Called once from QUINTREL_UI_TEST_MAIN, before any test object exists.
void NameTestSettings() {
  QCoreApplication::setOrganizationName("quintrel-tests");
  SettingsIn(ProgramSettingsFolder());
}

TFreshSettings::TFreshSettings() {
  if (!folder_.isValid()) qFatal("no temporary settings folder");
  SettingsIn(folder_.path());
}

// Back to the program's folder, never the user's.
TFreshSettings::~TFreshSettings() { SettingsIn(ProgramSettingsFolder()); }

// The lambda captures the shared vector, not this, so the callback does not depend on the
// recorder's address.
TErrorRecorder::TErrorRecorder()
    : shown_(std::make_shared<std::vector<TShownError>>()),
      presenter_([shown = shown_](const QString& caption, const QString& text) {
        shown->push_back({caption, text});
      }) {}

TWindowFixture::TWindowFixture() {
  ZeroAllTables();
  SetFileApi(nullptr);
  // Each test starts from the same random state, whatever the previous test left.
  RandomState = 12345;
  Form = std::make_unique<TForm1>();
}

TWindowFixture::~TWindowFixture() {
  // The window goes first, while Errors, Settings and Folder (destroyed after this body) still
  // exist.
  Form.reset();
  SetFileApi(nullptr);
}

QLineEdit* Box(TForm1& form, int number) {
  // Control ends the program with qFatal when no such box exists, so a wrong number never gives
  // nullptr.
  return Control<QLineEdit>(form, QString::fromStdString(BoxName(number)));
}

bool ShowAndActivate(TForm1& form) {
  form.show();
  if (!QTest::qWaitForWindowActive(&form)) return false;
  // Two waits: the platform's activation, then the form's own flag, which is set later when the
  // event loop handles activation; false if either wait times out.
  return QTest::qWaitFor([&] { return form.Activated(); });
}

std::map<QString, QString> AllBoxTexts(TForm1& form) {
  std::map<QString, QString> texts;
  for (QLineEdit* box : form.findChildren<QLineEdit*>()) {
    // The std::map orders by name as a string, so "Edit10" comes before "Edit2".
    if (box->objectName().startsWith("Edit")) texts[box->objectName()] = box->text();
  }
  return texts;
}

void MarkResultBoxes(TForm1& form, const QString& marker) {
  for (TTableId table : kAllTables) {
    // Teams is skipped; its boxes are the team rows, which MarkRowBoxes covers.
    if (table == TTableId::Teams) continue;
    for (int k = 1; k <= TableSlots(table); ++k) Box(form, ResultBox(table, k))->setText(marker);
  }
}

int TCountingFileApi::Opens(const std::string& path) const {
  // find rather than operator[] keeps this const and adds no entry; a path never opened gives 0.
  const auto found = opens_.find(path);
  return found == opens_.end() ? 0 : found->second;
}
int TCountingFileApi::OpenRead(const std::string& path, int& handle) {
  // Counted before forwarding, so an open that then fails still counts.
  ++opens_[path];
  return ForwardingFileApi::OpenRead(path, handle);
}
int TCountingFileApi::OpenReadWrite(const std::string& path, int& handle) {
  ++opens_[path];
  return ForwardingFileApi::OpenReadWrite(path, handle);
}
std::string SampleBracket() {
  QFile file(QStringLiteral(QUINTREL_SAMPLE_BRACKET));
  if (!file.open(QIODevice::ReadOnly)) qFatal("sample bracket missing");
  return file.readAll().toStdString();
}

TTeam Record(std::string_view name, std::int32_t rank, std::int32_t wins, std::int32_t losses) {
  TTeam team{};
  SetName(team, name);
  team.Rank = rank;
  team.Wins = wins;
  team.Losses = losses;
  return team;
}

TScopedEnv::TScopedEnv(const char* name, const std::optional<QByteArray>& value) : name_(name) {
  // Recorded only when set, so the destructor can tell "unset" from "set to empty".
  if (qEnvironmentVariableIsSet(name)) previous_ = qgetenv(name);
  if (value) {
    qputenv(name, *value);
  } else {
    qunsetenv(name);
  }
}

TScopedEnv::~TScopedEnv() {
  if (previous_) {
    qputenv(name_, *previous_);
  } else {
    qunsetenv(name_);
  }
}

QStringList RowTexts(TForm1& form, int k) {
  const TRowBoxes& row = RowBoxes(k);
  return {Box(form, row.Name)->text(), Box(form, row.Rank)->text(), Box(form, row.Wins)->text(),
          Box(form, row.Loss)->text()};
}

void MarkRowBoxes(TForm1& form, const QString& marker) {
  for (int k = 1; k <= kTeamCount; ++k) {
    const TRowBoxes& row = RowBoxes(k);
    for (int number : {row.Name, row.Rank, row.Wins, row.Loss}) Box(form, number)->setText(marker);
  }
}

}  // namespace quintrel::testing
