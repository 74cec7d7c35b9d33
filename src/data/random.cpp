/*
 * Holds the generator's one global state and the two test hooks, and derives every draw from that
 * state. SeedFromClock sets the state from a time of day, taken from the installed clock source or
 * else the system clock. NextReal and NextBelow each step the state once before reading it. An
 * installed draw script answers NextReal instead, without stepping. SkipDraws and StirRandom go
 * through NextReal, so under a script they consume script values.
 */
#include "data/random.h"

#include <chrono>

namespace quintrel {

std::uint32_t RandomState;

namespace {

TClockSource clock_source = nullptr;
TDrawScript draw_script = nullptr;
void* draw_script_context = nullptr;

// Exactly 2^-32, so the largest state 4294967295 maps to 1 - 2^-32 and the result stays below 1.
constexpr double kTwoToMinus32 = 2.3283064365386963e-10;

}  // namespace

TClockSource SetClockSource(TClockSource clock) {
  const TClockSource previous = clock_source;
  clock_source = clock;
  return previous;
}

TTimeOfDay SystemTimeOfDay() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  // Time since the start of the current system-clock day, which is a UTC day; hh_mm_ss then splits
  // it into fields.
  const auto since_midnight = now - floor<days>(now);
  const hh_mm_ss<milliseconds> t(duration_cast<milliseconds>(since_midnight));
  return {static_cast<int>(t.hours().count()), static_cast<int>(t.minutes().count()),
          static_cast<int>(t.seconds().count()), static_cast<int>(t.subseconds().count())};
}

void SeedFromClock() {
  const TTimeOfDay t = clock_source ? clock_source() : SystemTimeOfDay();
  // Example: 13:05:07.250 gives ((13*60+5)*60+7)*1000+250 = 47107250.
  RandomState =
      static_cast<std::uint32_t>(((t.Hour * 60 + t.Minute) * 60 + t.Second) * 1000 + t.Millisecond);
}

double NextReal() {
  // A script takes precedence and leaves RandomState untouched.
  if (draw_script) return draw_script(draw_script_context);
  StepRandom();
  return RandomState * kTwoToMinus32;
}

std::uint32_t NextBelow(std::uint32_t n) {
  StepRandom();
  // Multiply-shift scales the state into [0, n) without a modulo: for n = 5 and state 2^31, 5*2^31
  // >> 32 = 2. Unlike NextReal, this always steps, even under a draw script.
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(n) * RandomState) >> 32);
}

void SkipDraws(std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i) NextReal();
}

void StirRandom() {
  // k is 0..4, so 1 to 5 further draws are discarded.
  const std::uint32_t k = NextBelow(5);
  SkipDraws(static_cast<std::int64_t>(k) + 1);
}

TDrawScriptHook SetDrawScript(TDrawScript script, void* context) {
  const TDrawScriptHook previous{draw_script, draw_script_context};
  draw_script = script;
  // The context is dropped along with the script, so a removed hook carries no stale context.
  draw_script_context = script != nullptr ? context : nullptr;
  return previous;
}

}  // namespace quintrel
