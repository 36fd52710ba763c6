// On Android: the Java bridge of the game's main thread, over the environment SDL gives it.
#pragma once

namespace engine {

class AndroidJavaBridge {
 public:
  // Installs the bridge (once; later calls do nothing). False when SDL has no environment to give.
  static bool Install();
};

}  // namespace engine
