/*
 * Reads the command line in two passes over the same two options. HelpBeforeStart looks only for
 * --help, so the usage can print before any application object exists. ApplyCommandLine runs
 * later, from StartFromCommandLine. It reports a bad option or a stray argument, prints help if
 * asked, and for --user-folder prepares the user's folder and makes it the current one.
 * RunQuintrel joins them: an exit code from the first pass ends the program, else RunProgram is
 * given StartFromCommandLine, whose empty result lets the window start.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <cstdlib>
#include <iostream>
#include <string>
#include <system_error>

#include "app/user_folder.h"
#include "data/error.h"
#include "storage/file_api.h"
#include "ui/error_handler.h"
#include "ui/program.h"

namespace quintrel {

namespace {

namespace fs = std::filesystem;

constexpr int kExitFailure = 1;  // bad use, or no user's folder
constexpr char kSettingsName[] = "quintrel";

constexpr char kHelp[] =
    "Usage: quintrel [--user-folder]\n"
    "Quintrel 2015 plays a 64-team single-elimination basketball tournament.\n"
    "\n"
    "Options:\n"
    "  --user-folder  Work in your own folder instead of the current one.\n"
    "  -h, --help     Print this help and exit.\n"
    "\n"
    "The window reads and writes brackets.txt and roster.dat in the current\n"
    "folder. With --user-folder it works in $XDG_DATA_HOME/quintrel\n"
    "(~/.local/share/quintrel by default), made on the first start with a copy\n"
    "of the sample field; a brackets.txt there is never replaced. The\n"
    "application menu starts quintrel --user-folder.\n";

// The options, declared once for both passes over the command line.
struct TParser {
  // The options are members declared before Parser, so they are built before this body adds them;
  // both passes thus know exactly --user-folder, -h and --help.
  TParser() {
    Parser.addOption(UserFolder);
    Parser.addOption(Help);
  }
  const QCommandLineOption UserFolder{"user-folder"};
  const QCommandLineOption Help{QStringList{"h", "help"}};
  QCommandLineParser Parser;
};

// A missing sample is only a warning on `err`, and the folder is still entered. Errors from
// PrepareUserFolder pass on as TError. A failed change of folder becomes an input/output TError
// with the code mapped by FileErrorCode.
void EnterUserFolder(const fs::path& sample, std::ostream& err) {
  const fs::path folder = UserFolderPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (PrepareUserFolder(folder, sample) == TSampleCopy::NoSample) {
    err << "quintrel: no sample field at " << sample.string() << "; " << folder.string()
        << " starts without brackets.txt\n";
  }
  std::error_code error;
  fs::current_path(folder, error);
  if (error) {
    const int code = FileErrorCode(error.value());
    throw TError::InputOutputWithMessage(
        code, "Cannot work in the folder " + folder.string() + ": " + InputOutputMessage(code));
  }
}

}  // namespace

std::optional<int> HelpBeforeStart(const QStringList& arguments, std::ostream& out) {
  TParser options;
  options.Parser.parse(arguments);  // errors are reported once the application exists
  if (!options.Parser.isSet(options.Help)) return std::nullopt;
  out << kHelp;
  return 0;
}

std::optional<int> ApplyCommandLine(const QStringList& arguments, const fs::path& sample,
                                    std::ostream& out, std::ostream& err) {
  TParser options;
  QCommandLineParser& parser = options.Parser;
  QString problem;
  // A parse error is reported before any positional argument, and only the first positional
  // argument is named.
  if (!parser.parse(arguments)) {
    problem = parser.errorText();
  } else if (!parser.positionalArguments().isEmpty()) {
    problem = QString("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
  }
  if (!problem.isEmpty()) {
    err << "quintrel: " << problem.toStdString() << "\nTry 'quintrel --help'.\n";
    return kExitFailure;
  }
  if (parser.isSet(options.Help)) {
    out << kHelp;
    return 0;
  }
  // A failure is shown both on `err` and in the error box, and the window does not start.
  if (parser.isSet(options.UserFolder)) {
    try {
      EnterUserFolder(sample, err);
    } catch (const TError& error) {
      err << "quintrel: " << error.Message() << "\n";
      ShowErrorMessage(error.Message());
      return kExitFailure;
    }
  }
  return std::nullopt;
}

std::optional<int> StartFromCommandLine() {
  QGuiApplication::setDesktopFileName(kDesktopId);
  // The user's settings (the odds' game model) live under these names:
  // ~/.config/quintrel/quintrel.conf.
  if (QCoreApplication::organizationName().isEmpty()) {
    QCoreApplication::setOrganizationName(kSettingsName);
    QCoreApplication::setApplicationName(kSettingsName);
  }
  // The path is encoded to local 8-bit bytes so it names the file as the file system does;
  // SampleFieldPath then climbs two folders up from it.
  const fs::path executable =
      QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
  return ApplyCommandLine(QCoreApplication::arguments(), SampleFieldPath(executable), std::cout,
                          std::cerr);
}

int RunQuintrel(int& argc, char** argv) {
  QStringList arguments;
  // Help is looked for before RunProgram builds the application, so --help needs no display.
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (const std::optional<int> exit_code = HelpBeforeStart(arguments, std::cout)) {
    return *exit_code;
  }
  return RunProgram(argc, argv, {}, StartFromCommandLine);
}

}  // namespace quintrel
