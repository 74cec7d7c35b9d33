// Shares of a tournament (a win split k ways, a payout split among tied
// places) added up in whole units of 2^-32, so that the sums are the same in
// any order: the results must not depend on the thread count.
#pragma once

#include <cmath>
#include <cstdint>

namespace quintrel {

inline constexpr double kShareUnit = 4294967296.0;  // units per whole share

// A share in units, rounded down.
inline std::uint64_t ShareUnits(double share) {
  return static_cast<std::uint64_t>(std::floor(share * kShareUnit));
}

// A sum of shares: whole shares and units below one, kept apart so that no
// number of tournaments overflows it. Add at most 2^31 whole shares between
// two calls of Carry.
struct TShareSum {
  std::uint64_t Whole = 0;
  std::uint64_t Units = 0;

  void Add(std::uint64_t units) { Units += units; }
  void Carry() {
    Whole += Units >> 32;
    Units &= 0xFFFFFFFFull;
  }
  void Add(const TShareSum& other) {
    Whole += other.Whole;
    Units += other.Units;
    Carry();
  }
  double Value() const {
    return static_cast<double>(Whole) + static_cast<double>(Units) / kShareUnit;
  }
};

}  // namespace quintrel
