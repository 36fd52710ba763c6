// The ears of the scene, usually on the main camera: where positional sounds are heard from, and the
// overall volume. Its after-frame step also pumps the audio system once per frame.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Component {
 public:
  // The overall volume, 0..1, for every sound.
  static float volume();
  static void SetVolume(float volume);

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void PushPose();
};

}  // namespace engine
