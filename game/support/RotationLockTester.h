// Makes the game respect the device's rotation lock: with rotation allowed the game turns into all four
// orientations; with the lock on it stays in portrait.
#pragma once

#include "engine/core/Component.h"

namespace game {

class RotationLockTester : public engine::Component {
 public:
  void Awake() override { InitLandscapeSupport(); }
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;

 private:
  // Reads the device's setting and applies the orientation rules; when the device cannot be asked the
  // settings stay as they were until the next focus or resume.
  void InitLandscapeSupport();
};

}  // namespace game
