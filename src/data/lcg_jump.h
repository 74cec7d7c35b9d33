// The random source's step taken k times as one multiply-add: after k steps
// the state is Multiplier(k) * state + Increment(k) (mod 2^32). The kernels
// compute a trial's possible states from its start state at once with these.
#pragma once

#include <cstdint>

namespace quintrel {

inline constexpr std::uint32_t kLcgMultiplier = 134775813u;
inline constexpr std::uint32_t kLcgIncrement = 1u;

struct TLcgJump {
  std::uint32_t Multiplier;
  std::uint32_t Increment;
};

constexpr TLcgJump LcgJump(int steps) {
  TLcgJump jump{1u, 0u};
  for (int i = 0; i < steps; ++i) {
    jump.Multiplier *= kLcgMultiplier;
    jump.Increment = jump.Increment * kLcgMultiplier + kLcgIncrement;
  }
  return jump;
}

constexpr std::uint32_t LcgAfter(std::uint32_t state, TLcgJump jump) {
  return state * jump.Multiplier + jump.Increment;
}

}  // namespace quintrel
