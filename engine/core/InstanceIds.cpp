// Identity numbers.
#include "engine/core/InstanceIds.h"

#include <atomic>

namespace engine {

int InstanceIds::Next() {
  // Unique in the process: worlds on several threads draw from one counter.
  static std::atomic<int> next{0};
  return ++next;
}

}  // namespace engine
