// The record model kernel's builds and which one plays. Not for the files
// compiled with instruction-set flags.
#pragma once

#include <span>

#include "data/instruction_set.h"
#include "odds/kernels/kernel.h"

namespace quintrel {

struct TKernelBuild {
  const char* Name;  // "assembly", "portable", "avx2", "avx512"
  TIsa Isa;          // the level it needs
  TKernelFunction Play;
};

// Every build in this program, lowest level first: plain C++ and, on x86-64,
// the assembly pass (both at the portable level), AVX2, AVX-512.
std::span<const TKernelBuild> KernelBuilds();

// The build that plays unless one is forced: the one of WidestIsa(), at the
// portable level the assembly pass where there is one.
const TKernelBuild& WidestKernelBuild();

}  // namespace quintrel
