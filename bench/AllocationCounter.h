// Counts heap allocations made by the whole program (a program that links AllocationCounter.cpp has its
// global operator new replaced: the benchmarks and the allocation test).
#pragma once

#include <cstddef>
#include <cstdint>

namespace bench {

class AllocationCounter {
 public:
  static std::uint64_t count();
  // The allocations made on the calling thread: a world's frames run on one thread, so this counts what
  // they allocate whatever other threads do meanwhile.
  static std::uint64_t countOnThisThread();

  // While watching, every allocation made on this thread also calls Caught: to find where steady play
  // allocates, run a benchmark under a debugger with a breakpoint there
  // (`gdb -ex 'break bench::AllocationCounter::Caught' --args bm_bench --benchmark_filter=...`).
  static void SetWatching(bool watching);
  static void Caught(std::size_t size);
};

}  // namespace bench
