/*
 * Dumps a report as one compact JSON line, invalid UTF-8 replaced.
 */
#include "json_line.h"

namespace quintrel::sim_tool {

void WriteJsonLine(std::ostream& out, const TJson& report) {
  out << report.dump(-1, ' ', false, TJson::error_handler_t::replace) << "\n";
}

}  // namespace quintrel::sim_tool
