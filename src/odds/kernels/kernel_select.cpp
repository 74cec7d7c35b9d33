// Which build of the record kernel plays: the widest level that runs
// (data/instruction_set.h), and its build here.
#include "odds/kernels/kernel_builds.h"

namespace quintrel {

namespace {

// The preferred build of a level comes last among that level's builds.
constexpr TKernelBuild kBuilds[] = {
    {"portable", TIsa::Portable, PlayTournamentsPortable},
#if defined(__x86_64__)
    {"assembly", TIsa::Portable, PlayTournamentsAssembly},
#endif
#if defined(QUINTREL_X86_ISAS)
    {"avx2", TIsa::Avx2, PlayTournamentsAvx2},
    {"avx512", TIsa::Avx512, PlayTournamentsAvx512},
#endif
};

}  // namespace

std::span<const TKernelBuild> KernelBuilds() { return kBuilds; }

const TKernelBuild& WidestKernelBuild() {
  const TIsa widest = WidestIsa();
  const TKernelBuild* build = &kBuilds[0];
  for (const TKernelBuild& b : kBuilds) {
    if (b.Isa == widest) build = &b;
  }
  return *build;
}

}  // namespace quintrel
