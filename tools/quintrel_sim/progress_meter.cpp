/*
 * Draws a single progress line on err and redraws it in place with a carriage return. Update
 * throttles the redraws; Clear blanks the line, and the destructor calls it.
 */
#include "progress_meter.h"

#include <cmath>

#include "text_table.h"

namespace quintrel::sim_tool {

namespace {

constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

}  // namespace

std::string ProgressText(std::uint64_t done, std::uint64_t total, double seconds) {
  // A total of 0 counts as 100% rather than dividing by zero. With no rate yet, only the percent
  // shows. For example, 420000 of 1000000 done in 0.5 s gives 42%, a rate of 0.84 M/s printed as
  // 0.8, and ceil(0.69) = 1 s left.
  const double fraction = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
  const std::string percent = std::to_string(static_cast<int>(std::floor(fraction * 100))) + "%";
  if (rate <= 0) return percent;
  const double left = static_cast<double>(total - done) / rate;
  return percent + " " + FixedText(rate / 1e6, 1) + " M tournaments/s, " +
         FixedText(std::ceil(left), 0) + " s left";
}

TProgressMeter::TProgressMeter(std::ostream& err, std::uint64_t total, bool enabled)
    : err_(err), total_(total), enabled_(enabled), start_(TClock::now()) {}

void TProgressMeter::Clear() {
  // Overwrites the widest text drawn with spaces, then returns to the line start.
  if (drawn_ > 0) err_ << '\r' << std::string(drawn_, ' ') << '\r' << std::flush;
  drawn_ = 0;
}

void TProgressMeter::Update(std::uint64_t done, TClock::time_point now) {
  // last_draw_ starts at the clock's epoch, so the first draw after the quiet second is not held
  // back.
  if (!enabled_ || now - start_ < kQuietStart || now - last_draw_ < kRedrawInterval) return;
  last_draw_ = now;
  const std::string text =
      ProgressText(done, total_, std::chrono::duration<double>(now - start_).count());
  err_ << '\r' << text;
  // A shorter text is padded with spaces to erase the rest of a longer earlier one; drawn_ keeps
  // the widest width.
  if (text.size() < drawn_) err_ << std::string(drawn_ - text.size(), ' ');
  err_ << std::flush;
  drawn_ = std::max(drawn_, text.size());
}

}  // namespace quintrel::sim_tool
