/*
 * Gives each severity its lower-case name; a value outside the three enumerators falls through to
 * "note".
 */
#include "data/severity.h"

namespace quintrel {

std::string_view SeverityName(TSeverity severity) {
  switch (severity) {
    case TSeverity::Note: return "note";
    case TSeverity::Warning: return "warning";
    case TSeverity::Error: return "error";
  }
  return "note";
}

}  // namespace quintrel
