// The orientation rules for the device's rotation lock.
#include "game/support/RotationLockTester.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/OrientationSettings.h"
#include "game/support/AndroidRotationLockUtil.h"

namespace game {

// Re-reads the device's rotation lock whenever the game gains focus or resumes, so a lock changed
// while the player was away takes effect on return. Both callbacks ignore the losing side of their
// event and lead to InitLandscapeSupport, which applies new rules only after the device has
// answered.
void RotationLockTester::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) {
    InitLandscapeSupport();
  }
}

void RotationLockTester::OnApplicationPause(bool paused) {
  if (!paused) {
    InitLandscapeSupport();
  }
}

void RotationLockTester::InitLandscapeSupport() {
  bool allow = true;
  try {
    allow = AndroidRotationLockUtil::AllowAutorotation();
  } catch (const engine::JavaBridgeError& error) {
    engine::Log::Warning(std::string("Could not read the device's rotation lock: ") + error.what());
    return;
  }
  engine::OrientationSettings::Settings settings;
  settings.portrait = true;
  settings.portraitUpsideDown = allow;
  settings.landscapeLeft = allow;
  settings.landscapeRight = allow;
  const engine::ScreenOrientation now = engine::Screen::orientation();
  // With the lock on and the game upright, AutoRotation stays in use but portrait is the one
  // orientation left enabled, so nothing turns.
  const bool lyingDown =
      now == engine::ScreenOrientation::LandscapeLeft || now == engine::ScreenOrientation::LandscapeRight;
  // Locked while lying in a landscape orientation: turn the game back upright.
  settings.mode = (allow || !lyingDown) ? engine::OrientationMode::AutoRotation : engine::OrientationMode::Fixed;
  settings.fixedOrientation = engine::ScreenOrientation::Portrait;
  engine::OrientationSettings::Apply(settings);
}

}  // namespace game
