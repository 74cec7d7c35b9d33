// The instruction-set levels the program has code for, and which of them the
// processor runs: the one registry every dispatch asks (the simulation
// kernels, the exact and what-if odds, pool scoring, the game model's
// chances). A level includes every level before it, so code for a lower
// level runs wherever a higher one does.
//
// Files compiled with instruction-set flags include this header, so it holds
// nothing but the enumeration and declarations.
#pragma once

namespace quintrel {

// Portable: plain C++, built and run on every machine. Avx2: x86-64 AVX2
// (with POPCNT). Avx512: x86-64 AVX-512 F and BW.
enum class TIsa { Portable, Avx2, Avx512 };

inline constexpr TIsa kAllIsas[] = {TIsa::Portable, TIsa::Avx2, TIsa::Avx512};

// "portable", "avx2", "avx512".
const char* IsaName(TIsa isa);

// Whether this program has code for the level and the processor and the
// system run it (a wide register file the system does not save counts as
// missing), below any TScopedIsaCeiling alive. Portable always runs.
bool Runs(TIsa isa);

// The highest level that Runs.
TIsa WidestIsa();

// Whether the AVX-512 vector population count (VPOPCNTQ) runs too: an
// extension the AVX-512 simulation kernel uses for its counts where it can.
bool RunsVectorPopcount();

// While alive, every level above `ceiling` counts as not running, in every
// thread: the program then takes the paths a processor with only `ceiling`
// would (tests compare them with the widest). Scopes nest; the lowest
// ceiling holds.
class TScopedIsaCeiling {
 public:
  explicit TScopedIsaCeiling(TIsa ceiling);
  ~TScopedIsaCeiling();
  TScopedIsaCeiling(const TScopedIsaCeiling&) = delete;
  TScopedIsaCeiling& operator=(const TScopedIsaCeiling&) = delete;

 private:
  int previous_;
};

}  // namespace quintrel
