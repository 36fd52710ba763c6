// Installs the Java bridge with SDL's environment of the main thread (Android builds only).
#include "engine/platform/android/AndroidJavaBridge.h"

#include <SDL2/SDL_system.h>
#include <jni.h>

#include "engine/core/Log.h"
#include "engine/platform/android/JniJavaBridge.h"

namespace engine {

bool AndroidJavaBridge::Install() {
  static JniJavaBridge* bridge = nullptr;
  if (bridge != nullptr) {
    return true;
  }
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  if (env == nullptr) {
    Log::Error("SDL gave no Java environment: the Android bridge is unavailable");
    return false;
  }
  // Lives for the whole run, like the thread it serves.
  bridge = new JniJavaBridge(env);
  JavaBridge::Install(bridge);
  return true;
}

}  // namespace engine
