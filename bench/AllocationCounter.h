// Counts heap allocations made by the whole program (the benchmark binary replaces operator new).
#pragma once

#include <cstdint>

namespace bench {

class AllocationCounter {
 public:
  static std::uint64_t count();
};

}  // namespace bench
