// The rotation-lock query through the Java bridge.
#include "game/support/AndroidRotationLockUtil.h"

#include "engine/platform/AndroidBridge.h"

namespace game {

bool AndroidRotationLockUtil::AllowAutorotation() {
  engine::JavaBridge* bridge = engine::JavaBridge::Current();
  if (bridge == nullptr) {
    return true;
  }
  const engine::LocalJavaRef plugin(*bridge, bridge->FindClass(kPluginClass));
  // GetHostActivity hands over a local reference; the wrapper releases it when the function ends,
  // also when the call below throws.
  const engine::LocalJavaRef activity(*bridge, GetHostActivity(*bridge));
  const int setting =
      bridge->CallStaticIntMethod(plugin.get(), "GetAutorotateSetting", "(Landroid/app/Activity;)I", activity.get());
  return setting != 0;
}

engine::JavaRef AndroidRotationLockUtil::GetHostActivity(engine::JavaBridge& bridge) {
  if (!hostPlayerClass) {
    const engine::LocalJavaRef local(bridge, bridge.FindClass(engine::AndroidBridge::kHostPlayerClass));
    // A local reference does not outlive the native call it was made in, so only a global one can
    // be cached between calls.
    hostPlayerClass = bridge.NewGlobalRef(local.get());
  }
  return bridge.GetStaticObjectField(hostPlayerClass, "currentActivity", "Landroid/app/Activity;");
}

void AndroidRotationLockUtil::ForgetHostPlayerClass() {
  if (hostPlayerClass) {
    if (engine::JavaBridge* bridge = engine::JavaBridge::Current()) {
      bridge->DeleteGlobalRef(hostPlayerClass);
    }
    // The cache is emptied even when no bridge is left to delete the reference, so the next query
    // looks the class up again.
    hostPlayerClass = {};
  }
}

}  // namespace game
