// The Java bridge in use.
#include "engine/platform/JavaBridge.h"

namespace engine {
namespace {
JavaBridge*& Installed() {
  static JavaBridge* bridge = nullptr;
  return bridge;
}
}  // namespace

JavaBridge* JavaBridge::Current() { return Installed(); }

JavaBridge* JavaBridge::Install(JavaBridge* bridge) {
  JavaBridge* previous = Installed();
  Installed() = bridge;
  return previous;
}

}  // namespace engine
