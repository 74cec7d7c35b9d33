/*
 * Formats one error of a command's work as a single prefixed line on err and maps its kind to an
 * exit status, so every command reports such errors the same way.
 */
#include "command.h"

#include "data/error.h"
#include "shown_text.h"

namespace quintrel::sim_tool {

int ReportWorkError(std::ostream& err, std::string_view command, const TError& error,
                    std::string_view subject) {
  const bool input =
      error.Kind() == TErrorKind::InputOutput || error.Kind() == TErrorKind::Condition;
  err << MessagePrefix(command);
  if (!subject.empty()) err << subject << ": ";
  err << (input ? EscapedText(error.Message()) : ShownName(error.Message())) << "\n";
  return input ? kExitBadUse : kExitStopped;
}

}  // namespace quintrel::sim_tool
