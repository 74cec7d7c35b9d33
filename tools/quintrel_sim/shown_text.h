// How texts appear in the readable reports: names are bytes of the Windows
// code page and command-line arguments are UTF-8 as typed, and neither may
// pass control characters (terminal escape sequences among them) through.
#pragma once

#include <string>
#include <string_view>

namespace quintrel::sim_tool {

// UTF-8 text with every control character written as an escape: C0 controls
// and DEL as \xNN (ESC is \x1b), C1 controls as \u0080..\u009f, a byte that
// is not part of well-formed UTF-8 as \xNN, and the backslash as \\, so the
// escapes cannot be mistaken for text. Everything else is kept as it is.
std::string EscapedText(std::string_view utf8);

// A name as the window shows it (Windows-1252), escaped as above.
std::string ShownName(std::string_view bytes);

// An argument quoted for a POSIX shell, so that pasting it gives the same
// bytes: '...' when it holds no control character and is well-formed UTF-8,
// else bash's $'...' with \xNN for those bytes.
std::string ShellQuoted(std::string_view text);

}  // namespace quintrel::sim_tool
