// The window font's file is found by fontconfig under the data folders, and
// the window falls back to a sans-serif font of the same size, silently,
// where fonts-wine is missing.
#include "ui/window_font.h"

#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "ui/font_file.h"
#include "ui/layout.h"
#include "ui_test_support.h"

using namespace quintrel;
using quintrel::testing::TErrorRecorder;
using quintrel::testing::TScopedEnv;

// Each test points the XDG data and cache variables at temporary folders through TScopedEnv, which
// restores them when the test returns.
class WindowFontTest : public QObject {
  Q_OBJECT

 private slots:

  // First in this process: the font is registered once, so this must run
  // before anything registers it.
  void fallsBackSilentlyWithoutFontsWine() {
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    // Both the user's and the system data folders point at the empty folder, so nothing installed
    // can be found.
    TScopedEnv data_home("XDG_DATA_HOME", QFile::encodeName(empty.path()));
    TScopedEnv data_dirs("XDG_DATA_DIRS", QFile::encodeName(empty.path()));
    // Confirms the lookup really fails here, so what follows tests the fallback and not the
    // installed font.
    QVERIFY(WineSansSerifFile().isEmpty());

    // Any warning fails the test, so "silently" covers the log as well as error boxes.
    QTest::failOnWarning(QRegularExpression(".*"));
    TErrorRecorder errors;
    const QFont font = WindowFont();
    QCOMPARE(font.pixelSize(), kFontCharHeight);
    QCOMPARE(font.styleHint(), QFont::SansSerif);
    // The resolved family differs from the wanted one yet is not empty: a real substitute was
    // chosen.
    QVERIFY(QFontInfo(font).family() != QString(kFontFamily));
    QVERIFY(!QFontInfo(font).family().isEmpty());
    QVERIFY(errors.Shown().empty());
  }

  // Whatever the file is called and wherever the data folder is, fontconfig
  // finds it by the family it holds.
  void findsTheFamilyInTheDataFolders() {
    const QString installed = WineSansSerifFile();
    if (installed.isEmpty()) QSKIP("fonts-wine is not installed");
    QTemporaryDir data;
    QVERIFY(data.isValid());
    QVERIFY(QDir(data.path()).mkpath("wine/fonts"));
    // The copy's name differs from the installed file's, so only the family it holds can lead to
    // it.
    const QString copy = data.filePath("wine/fonts/renamed.ttf");
    QVERIFY(QFile::copy(installed, copy));

    TScopedEnv data_home("XDG_DATA_HOME", QFile::encodeName(data.path()));
    // The system data folders point at a folder that does not exist, leaving the data home as the
    // only place searched; the cache is also kept under the temporary folder.
    TScopedEnv data_dirs("XDG_DATA_DIRS", QFile::encodeName(data.path() + "/none"));
    TScopedEnv cache("XDG_CACHE_HOME", QFile::encodeName(data.path() + "/cache"));
    QCOMPARE(WineSansSerifFile(), copy);
  }

  void findFontFile_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("folders");  // under the test's folder
    QTest::addColumn<QString>("found");        // under the test's folder, or empty
    // The folders and the expected file are relative to the test's temporary folder; "deep"
    // expects "deep/sub/c.ttf", so the search must go into subfolders.
    QTest::newRow("in the folder") << kFontFamily << QStringList{"fonts"} << "fonts/a.ttf";
    QTest::newRow("in a subfolder") << kFontFamily << QStringList{"deep"} << "deep/sub/c.ttf";
    QTest::newRow("missing folder skipped")
        << kFontFamily << QStringList{"missing", "fonts"} << "fonts/a.ttf";
    QTest::newRow("first of two in path order")
        << kFontFamily << QStringList{"more", "fonts"} << "fonts/a.ttf";
    QTest::newRow("family ignores case")
        << "ms sans serif" << QStringList{"fonts"} << "fonts/a.ttf";
    QTest::newRow("other family") << "No Such Family" << QStringList{"fonts"} << QString();
    QTest::newRow("empty folder") << kFontFamily << QStringList{"empty"} << QString();
    QTest::newRow("no folders") << kFontFamily << QStringList{} << QString();
  }
  void findFontFile() {
    QFETCH(QString, family);
    QFETCH(QStringList, folders);
    QFETCH(QString, found);
    const QString installed = WineSansSerifFile();
    if (installed.isEmpty()) QSKIP("fonts-wine is not installed");
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    // Every row gets the same tree: copies in fonts, more and deep/sub, none in empty, and no
    // "missing" folder at all.
    for (const char* folder : {"fonts", "more", "deep/sub", "empty"}) QVERIFY(dir.mkpath(folder));
    QVERIFY(QFile::copy(installed, dir.filePath("fonts/a.ttf")));
    QVERIFY(QFile::copy(installed, dir.filePath("more/b.ttf")));
    QVERIFY(QFile::copy(installed, dir.filePath("deep/sub/c.ttf")));
    TScopedEnv cache("XDG_CACHE_HOME", QFile::encodeName(dir.filePath("cache")));

    std::vector<std::string> paths;
    // Full paths in the row's order.
    for (const QString& folder : folders) paths.push_back(dir.filePath(folder).toStdString());
    const std::optional<std::string> file = FindFontFile(family.toStdString(), paths);
    // An empty expected file means the row expects no match.
    if (found.isEmpty()) {
      QVERIFY(!file.has_value());
    } else {
      QVERIFY(file.has_value());
      QCOMPARE(QString::fromStdString(*file), dir.filePath(found));
    }
  }
};

QUINTREL_UI_TEST_MAIN(WindowFontTest)
#include "window_font_test.moc"
