// The random source: one 32-bit linear congruential generator with a single
// global state. Every draw steps the state, then derives its result from it.
#pragma once

#include <cstdint>

namespace quintrel {

extern std::uint32_t RandomState;

// The UTC time of day as the clock gives it.
struct TTimeOfDay {
  int Hour;
  int Minute;
  int Second;
  int Millisecond;
};

using TClockSource = TTimeOfDay (*)();

// Test hooks. Every hook of the system follows one style: Set<Hook> installs
// one (nullptr restores the system's own) and returns the one it replaced;
// TScoped<Hook> installs one for its lifetime and then puts back the one
// before.

// Replaces the clock that SeedFromClock reads; nullptr restores the system
// clock.
TClockSource SetClockSource(TClockSource clock);

class TScopedClockSource {
 public:
  explicit TScopedClockSource(TClockSource clock) : previous_(SetClockSource(clock)) {}
  ~TScopedClockSource() { SetClockSource(previous_); }
  TScopedClockSource(const TScopedClockSource&) = delete;
  TScopedClockSource& operator=(const TScopedClockSource&) = delete;

 private:
  TClockSource previous_;
};

// The system clock's UTC time of day.
TTimeOfDay SystemTimeOfDay();

// Sets RandomState to the milliseconds since midnight UTC (0..86399999).
void SeedFromClock();

// RandomState := RandomState * 134775813 + 1 (mod 2^32).
inline void StepRandom() { RandomState = RandomState * 134775813u + 1u; }

// Steps, then returns RandomState * 2^-32: an exact multiple of 2^-32 in [0, 1).
double NextReal();

// Steps, then returns floor(n * RandomState / 2^32), a value in [0, n). n >= 1.
std::uint32_t NextBelow(std::uint32_t n);

// count NextReal draws, discarded; 0 or less changes nothing.
void SkipDraws(std::int64_t count);

// The window timer's stirring step: k = NextBelow(5), then SkipDraws(k + 1).
void StirRandom();

// Test hook: while a script is set, NextReal returns script(context) instead
// of stepping RandomState. nullptr removes it. Returns the script (with its
// context) it replaced.
using TDrawScript = double (*)(void* context);
struct TDrawScriptHook {
  TDrawScript Script;
  void* Context;
};
TDrawScriptHook SetDrawScript(TDrawScript script, void* context);

class TScopedDrawScript {
 public:
  TScopedDrawScript(TDrawScript script, void* context)
      : previous_(SetDrawScript(script, context)) {}
  ~TScopedDrawScript() { SetDrawScript(previous_.Script, previous_.Context); }
  TScopedDrawScript(const TScopedDrawScript&) = delete;
  TScopedDrawScript& operator=(const TScopedDrawScript&) = delete;

 private:
  TDrawScriptHook previous_;
};

}  // namespace quintrel
