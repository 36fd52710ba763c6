// Asks the device, through the game's Android plug-in, whether the user allows the screen to rotate.
#pragma once

#include "engine/platform/JavaBridge.h"

namespace game {

class AndroidRotationLockUtil {
 public:
  // The game's plug-in class, with the static int GetAutorotateSetting(android.app.Activity).
  static constexpr const char* kPluginClass = "com/tarnel/brackenmarches/RotationLockUtil";

  // True when the device allows automatic rotation; always true where no Java virtual machine runs (a
  // desktop's windows turn freely). A failure of the bridge throws engine::JavaBridgeError; the plug-in's
  // class reference is released in every case.
  static bool AllowAutorotation();

  // Releases the cached host player class through the current bridge (before that bridge goes away).
  static void ForgetHostPlayerClass();

 private:
  // The object in the host player class's static "currentActivity" (a local reference, maybe null).
  static engine::JavaRef GetHostActivity(engine::JavaBridge& bridge);

  // A global reference to the host application's player class, looked up once and kept for the run.
  static inline engine::JavaRef hostPlayerClass{};
};

}  // namespace game
