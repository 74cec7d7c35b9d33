#include "run_command.h"

#include <charconv>

#include "data/error.h"
#include "data/random.h"
#include "sim/run.h"
#include "storage/bracket_file.h"

namespace quintrel::sim_tool {

namespace {

class TRecordingObserver final : public TRunObserver {
 public:
  explicit TRecordingObserver(std::vector<TSlotReport>& shown) : shown_(shown) {}
  void SlotShown(TTableId table, int slot, std::string_view name) override {
    shown_.push_back({table, slot, std::string(name)});
  }

 private:
  std::vector<TSlotReport>& shown_;
};

}  // namespace

std::optional<std::uint32_t> ParseState(const std::string& text) {
  std::uint32_t value = 0;
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

TRunOutcome PlayOneRun(const TRunOptions& options) {
  TRunOutcome outcome;
  if (options.State) {
    RandomState = *options.State;
  } else {
    SeedFromClock();
  }
  outcome.State = RandomState;
  outcome.BracketPath = options.BracketPath.value_or(kBracketFileName);

  ApplySeedText(options.SeedText);
  LoadBracketFrom(outcome.BracketPath, outcome.BracketLoaded);
  if (!outcome.BracketLoaded && options.BracketPath) {
    outcome.BracketMissing = true;
  } else {
    TRecordingObserver observer(outcome.Shown);
    try {
      PlayAllGames(observer);
    } catch (const TError& error) {
      // Only the game model's errors end a Run with results worth showing;
      // anything else is not this command's to handle.
      if (!EndsRunAtGame(error)) throw;
      outcome.Error = error.Message();
    }
  }
  outcome.StateAfter = RandomState;
  return outcome;
}

}  // namespace quintrel::sim_tool
