// Which build plays a pairwise path: one small function, so that the choice
// of paths can be made in one place for every kernel.
#include "odds/kernels/pairwise_kernel.h"

namespace quintrel {

TPairwiseFunction PairwisePathFunction(TSimPath path) {
  switch (path) {
#if defined(QUINTREL_X86_KERNELS)
    case TSimPath::Avx2: return PlayPairwiseAvx2;
    case TSimPath::Avx512: return PlayPairwiseAvx512;
#endif
    default: return PlayPairwisePortable;
  }
}

}  // namespace quintrel
