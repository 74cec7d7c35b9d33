// quintrel's command line: --user-folder and --help, read in two passes: help
// before the application object exists, the rest once it has taken Qt's own
// options (such as -platform).
#pragma once

#include <QStringList>
#include <filesystem>
#include <optional>
#include <ostream>

namespace quintrel {

// The menu entry's id; also the application's desktop file name, by which a
// desktop finds the entry's icon for the window.
inline constexpr char kDesktopId[] = "org.quintrel.Quintrel";

// The first pass, before the application object exists, so that help needs
// no display: when --help (or -h) is among `arguments` (the program's path
// first), prints the usage to `out` and returns 0; otherwise nothing.
std::optional<int> HelpBeforeStart(const QStringList& arguments, std::ostream& out);

// The second pass, once the application object has taken Qt's own options
// from the command line `arguments` (the program's path first). --help
// prints the usage to `out`; an unknown option or an argument prints the
// error and a pointer to --help to `err`. --user-folder prepares the user's
// folder (UserFolderPath of $XDG_DATA_HOME and $HOME, with a copy of `sample`)
// and makes it the current folder; when that fails, the error goes to `err`
// and to the default error box, and the current folder is unchanged. Returns
// the exit code when the program ends here, nothing when the window starts.
std::optional<int> ApplyCommandLine(const QStringList& arguments,
                                    const std::filesystem::path& sample, std::ostream& out,
                                    std::ostream& err);

// The quintrel program's step between the application object and the window:
// names the application after its menu entry and its settings "quintrel"
// (organization and application, unless set), then ApplyCommandLine with the
// application's arguments, the sample field beside its executable and the
// standard streams.
std::optional<int> StartFromCommandLine();

// The quintrel program: HelpBeforeStart, then RunProgram with
// StartFromCommandLine. Returns the program's exit code.
int RunQuintrel(int& argc, char** argv);

}  // namespace quintrel
