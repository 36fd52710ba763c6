// Ready-made sound content: the sound manager object with its synthesised clips and music, and the pooled
// audio emitter.
#pragma once

#include "engine/core/Prefab.h"

namespace engine {
class Scene;
}

namespace game {

class SoundManager;

class SoundManagerFactory {
 public:
  // The music's volume as the scene sets it; switching music back on restores it.
  static constexpr float kMusicVolume = 0.3f;
  // Effects are heard at full strength within this distance of the listener, so a board seen from the
  // camera's height is not attenuated; they still pan with their position.
  static constexpr float kEmitterMinDistance = 25.0f;
  static constexpr float kEmitterMaxDistance = 200.0f;

  // "SoundManager": a looping music source that starts on creation and the manager with every cue's clip.
  // Put one in every scene: the first one created is kept, later ones remove themselves.
  static engine::Prefab SoundManagerTemplate();
  // "AudioClipTemp": one audio source that plays nothing by itself; the pooler's audioClipTempTemplate.
  static engine::Prefab AudioEmitterTemplate();

  // For headless runs (replay, tests): makes sure the null audio backend is the one in use, then creates
  // the manager in `scene` (its creation step runs at once unless the scene is being built).
  static SoundManager& CreateOnNullBackend(engine::Scene& scene);
};

}  // namespace game
