#include "data/instruction_set.h"

#include <algorithm>
#include <atomic>

namespace quintrel {

namespace {

// The processor's own level and vector population count, asked once: the
// compiler's checks also ask whether the system saves the wide registers.
struct TProcessor {
  TIsa Widest = TIsa::Portable;
  bool VectorPopcount = false;
};

TProcessor AskProcessor() {
  TProcessor processor;
#if defined(QUINTREL_X86_ISAS)
  __builtin_cpu_init();  // may be asked before the library's own start-up ran
  if (__builtin_cpu_supports("avx2")) processor.Widest = TIsa::Avx2;
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) {
    processor.Widest = TIsa::Avx512;
    processor.VectorPopcount = __builtin_cpu_supports("avx512vpopcntdq");
  }
#endif
  return processor;
}

const TProcessor& Processor() {
  static const TProcessor processor = AskProcessor();
  return processor;
}

std::atomic<int> isa_ceiling{static_cast<int>(TIsa::Avx512)};

}  // namespace

const char* IsaName(TIsa isa) {
  switch (isa) {
    case TIsa::Portable: return "portable";
    case TIsa::Avx2: return "avx2";
    case TIsa::Avx512: return "avx512";
  }
  return "";
}

bool Runs(TIsa isa) {
  const int level = static_cast<int>(isa);
  return level <= static_cast<int>(Processor().Widest) &&
         level <= isa_ceiling.load(std::memory_order_relaxed);
}

TIsa WidestIsa() {
  return static_cast<TIsa>(
      std::min(static_cast<int>(Processor().Widest), isa_ceiling.load(std::memory_order_relaxed)));
}

bool RunsVectorPopcount() { return Runs(TIsa::Avx512) && Processor().VectorPopcount; }

TScopedIsaCeiling::TScopedIsaCeiling(TIsa isa) : previous_(isa_ceiling.load()) {
  isa_ceiling.store(std::min(previous_, static_cast<int>(isa)));
}

TScopedIsaCeiling::~TScopedIsaCeiling() { isa_ceiling.store(previous_); }

}  // namespace quintrel
