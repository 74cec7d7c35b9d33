// The progress line of a long simulation on a terminal: percent done,
// tournaments per second and time left, redrawn in place.
#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

namespace quintrel::sim_tool {

// "42% 5.8 M tournaments/s, 3 s left".
std::string ProgressText(std::uint64_t done, std::uint64_t total, double seconds);

class TProgressMeter {
 public:
  using TClock = std::chrono::steady_clock;

  // Draws nothing unless enabled (stderr is a terminal and --quiet not given).
  TProgressMeter(std::ostream& err, std::uint64_t total, bool enabled);
  ~TProgressMeter() { Clear(); }

  // Redraws once the work has taken a second, at most ten times a second.
  void Update(std::uint64_t done, TClock::time_point now = TClock::now());

  // Clears the line, before the report is printed.
  void Clear();

 private:
  std::ostream& err_;
  std::uint64_t total_;
  bool enabled_;
  TClock::time_point start_;
  TClock::time_point last_draw_{};
  std::size_t drawn_ = 0;  // characters on the line
};

}  // namespace quintrel::sim_tool
