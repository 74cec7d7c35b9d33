// Which kernel runs: the widest instruction set the processor and the system
// support, asked once per call of the processor's feature flags.
#include "odds/kernels/kernel.h"

namespace quintrel {

const char* SimPathName(TSimPath path) {
  switch (path) {
    case TSimPath::Scalar: return "scalar";
    case TSimPath::Portable: return "portable";
    case TSimPath::Avx2: return "avx2";
    case TSimPath::Avx512: return "avx512";
  }
  return "";
}

bool SimPathRuns(TSimPath path) {
  switch (path) {
    case TSimPath::Scalar:
    case TSimPath::Portable: return true;
#if defined(QUINTREL_X86_KERNELS)
    // The compiler's check also asks whether the system saves the wide
    // registers, so a processor feature the system does not enable counts
    // as missing.
    case TSimPath::Avx2: return __builtin_cpu_supports("avx2");
    case TSimPath::Avx512: return __builtin_cpu_supports("avx512f");
#else
    case TSimPath::Avx2:
    case TSimPath::Avx512: return false;
#endif
  }
  return false;
}

TSimPath WidestSimPath() {
  if (SimPathRuns(TSimPath::Avx512)) return TSimPath::Avx512;
  if (SimPathRuns(TSimPath::Avx2)) return TSimPath::Avx2;
  return TSimPath::Scalar;
}

TKernelFunction SimKernel(TSimPath path) {
  switch (path) {
#if defined(QUINTREL_X86_KERNELS)
    case TSimPath::Avx2: return PlayTournamentsAvx2;
    case TSimPath::Avx512: return PlayTournamentsAvx512;
#endif
    case TSimPath::Portable: return PlayTournamentsPortable;
    default: return PlayTournamentsScalar;
  }
}

}  // namespace quintrel
