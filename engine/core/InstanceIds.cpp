// Identity numbers.
#include "engine/core/InstanceIds.h"

namespace engine {

int InstanceIds::Next() {
  static int next = 0;
  return ++next;
}

}  // namespace engine
