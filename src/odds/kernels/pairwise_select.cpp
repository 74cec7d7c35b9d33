// Which build of the pairwise kernel plays a level (data/instruction_set.h
// says which levels run).
#include "odds/kernels/pairwise_kernel.h"

namespace quintrel {

TPairwiseFunction PairwiseBuild(TIsa isa) {
  switch (isa) {
#if defined(QUINTREL_X86_ISAS)
    case TIsa::Avx2: return PlayPairwiseAvx2;
    case TIsa::Avx512: return PlayPairwiseAvx512;
#endif
    default: return PlayPairwisePortable;
  }
}

}  // namespace quintrel
