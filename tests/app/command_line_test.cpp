// quintrel's command line in-process: help, bad use, and --user-folder,
// which makes the user's folder the window's working folder.
#include "app/command_line.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sstream>

#include "ui_test_support.h"

using namespace quintrel;
using namespace quintrel::testing;

namespace {

// ExitCode stays empty where the command line lets the start go on, as in the cases with no option
// or with a user folder that could be made; Out and Err hold what was written to each stream.
struct TCommandResult {
  std::optional<int> ExitCode;
  std::string Out;
  std::string Err;
};

// Puts a program path first, as the argument list carries it, and captures both streams in
// strings, so each test compares the text without touching the process's own output.
TCommandResult Apply(const QStringList& options) {
  std::ostringstream out;
  std::ostringstream err;
  const std::optional<int> exit_code = ApplyCommandLine(QStringList{"/usr/bin/quintrel"} + options,
                                                        QUINTREL_SAMPLE_BRACKET, out, err);
  return {exit_code, out.str(), err.str()};
}

}  // namespace

class CommandLineTest : public TWindowTest {
  Q_OBJECT

 private slots:

  // Both spellings exit with 0 and write only to Out. The current folder still has no entries
  // after both calls, so answering help makes nothing there.
  void helpNamesTheUserFolder() {
    for (const char* option : {"--help", "-h"}) {
      const TCommandResult result = Apply({option});
      QCOMPARE(result.ExitCode, std::optional<int>(0));
      QVERIFY(result.Err.empty());
      QVERIFY(result.Out.starts_with("Usage: quintrel [--user-folder]\n"));
      QVERIFY(result.Out.find("  --user-folder  ") != std::string::npos);
      QVERIFY(result.Out.find("~/.local/share/quintrel") != std::string::npos);
    }
    QVERIFY(QDir::current().entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  }

  // Help is answered before the application object exists, whatever else the
  // command line holds; anything else waits for the second pass.
  void helpBeforeStart_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("help");
    QTest::newRow("--help") << QStringList{"--help"} << true;
    QTest::newRow("-h among Qt's options")
        << QStringList{"-platform", "offscreen", "-h", "--user-folder"} << true;
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("--user-folder") << QStringList{"--user-folder"} << false;
    QTest::newRow("unknown option") << QStringList{"--bogus"} << false;
  }
  // Help gives 0 and the usage text; every other row gives no exit code and no output at all. The
  // row with "-platform offscreen" shows that Qt's options before -h do not hide it.
  void helpBeforeStart() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, help);
    std::ostringstream out;
    const std::optional<int> exit_code =
        HelpBeforeStart(QStringList{"/usr/bin/quintrel"} + arguments, out);
    QCOMPARE(exit_code, help ? std::optional<int>(0) : std::nullopt);
    QCOMPARE(out.str().starts_with("Usage: quintrel [--user-folder]\n"), help);
    if (!help) QVERIFY(out.str().empty());
  }

  void badUseEndsWithAMessage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown option") << QStringList{"--bogus"} << "Unknown option 'bogus'.";
    QTest::newRow("argument") << QStringList{"brackets.txt"}
                              << "Unexpected argument 'brackets.txt'.";
    QTest::newRow("value for a flag")
        << QStringList{"--user-folder=x"} << "Unexpected value after '--user-folder'.";
  }
  // Each bad use exits with 1 and writes nothing to Out. Err holds the message after "quintrel: ",
  // then a line pointing to --help, and the working folder is unchanged.
  void badUseEndsWithAMessage() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const QString start = QDir::currentPath();
    const TCommandResult result = Apply(arguments);
    QCOMPARE(result.ExitCode, std::optional<int>(1));
    QVERIFY(result.Out.empty());
    QCOMPARE(QString::fromStdString(result.Err),
             "quintrel: " + message + "\nTry 'quintrel --help'.\n");
    QCOMPARE(QDir::currentPath(), start);
  }

  // Started without it, the window stays in the current folder and nothing
  // is made in the data folder.
  void withoutTheOptionTheCurrentFolderStays() {
    QTemporaryDir data;
    TScopedEnv data_home("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const QString start = QDir::currentPath();
    // With no option the start goes on with no exit code.
    const TCommandResult result = Apply({});
    QCOMPARE(result.ExitCode, std::nullopt);
    QCOMPARE(QDir::currentPath(), start);
    // No "quintrel" entry appears in the data home, so nothing was made without the option.
    QVERIFY(!QFile::exists(data.filePath("quintrel")));
  }

  // As from the menu in a fresh home: the folder is made with the sample, the
  // window works there and shows the sample field.
  void userFolderBecomesTheWorkingFolder_data() {
    QTest::addColumn<bool>("data_home_set");
    QTest::addColumn<QString>("folder");  // under the temporary home
    // With XDG_DATA_HOME set to the home's "data", the folder goes under it; without it, the
    // folder is HOME's .local/share/quintrel.
    QTest::newRow("XDG_DATA_HOME") << true << "data/quintrel";
    QTest::newRow("home only") << false << ".local/share/quintrel";
  }
  void userFolderBecomesTheWorkingFolder() {
    QFETCH(bool, data_home_set);
    QFETCH(QString, folder);
    QTemporaryDir home;
    const QDir dir(home.path());
    TScopedEnv home_env("HOME", QFile::encodeName(home.path()));
    // The row without a data home passes no value for XDG_DATA_HOME, so only HOME decides the
    // folder.
    TScopedEnv data_home(
        "XDG_DATA_HOME",
        data_home_set ? std::optional(QFile::encodeName(dir.filePath("data"))) : std::nullopt);

    const TCommandResult result = Apply({"--user-folder"});
    QCOMPARE(result.ExitCode, std::nullopt);
    QVERIFY(result.Err.empty());
    // canonicalPath resolves any links in the temporary home, and a working folder as the system
    // reports it holds none.
    QCOMPARE(QDir::currentPath(), QDir(dir.filePath(folder)).canonicalPath());
    // The relative name opens in the new working folder, so this reads the copy made there.
    QFile copy("brackets.txt");
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll().toStdString(), SampleBracket());
    QVERIFY(fixture_->Errors.Shown().empty());

    // The shown form has the sample's first name, "Harbor City", in box 80, so the window loaded
    // the copied field.
    QVERIFY(ShowAndActivate(Form()));
    QCOMPARE(Box(Form(), 80)->text(), QString("Harbor City"));
  }

  // A plain file stands where the data home's parent folder should be, so the folder cannot be
  // made. The message goes to Err with the prefix and without a period, and to the one shown error
  // with a period. The exit code is 1 and the working folder stays where it was.
  void userFolderThatCannotBeMadeIsShownAndEnds() {
    QTemporaryDir home;
    const QDir dir(home.path());
    QFile plain(dir.filePath("plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    TScopedEnv data_home("XDG_DATA_HOME", QFile::encodeName(dir.filePath("plain/data")));
    const QString start = QDir::currentPath();

    const TCommandResult result = Apply({"--user-folder"});
    QCOMPARE(result.ExitCode, std::optional<int>(1));
    const QString message =
        "Cannot create the folder " + dir.filePath("plain/data/quintrel") + ": Invalid filename";
    QCOMPARE(QString::fromStdString(result.Err), "quintrel: " + message + "\n");
    QCOMPARE(fixture_->Errors.Shown().size(), std::size_t{1});
    QCOMPARE(fixture_->Errors.Shown()[0].Text, message + ".");
    QCOMPARE(QDir::currentPath(), start);
  }
};

QUINTREL_UI_TEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
