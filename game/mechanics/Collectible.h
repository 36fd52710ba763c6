// A pick-up lying on a waypoint: it spins and bobs with a small light until a hero takes it, then bursts.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Collecting has no other effect: nothing is counted or saved. The spin, the bob and the burst's two
// seconds run on plain game time, not scaled by the player's game speed.
class Collectible : public engine::Component {
 public:
  // Level data.
  float rotationSpeed = 1.0f;                   // degrees per second about the vertical axis
  float verticalOscillationSpeed = 1.0f;        // radians per second
  float verticalOscillationAmplitude = 0.001f;  // height added per frame at the peak of the bob
  engine::GameObject* pointLight = nullptr;
  engine::GameObject* collectibleModel = nullptr;
  engine::GameObject* collectParticlesEffect = nullptr;

  engine::Transform* modelTransform = nullptr;  // of collectibleModel, bound on creation
  static inline const engine::Vector3 up{0.0f, 1.0f, 0.0f};

  static constexpr float kModelHeight = 0.25f;
  static constexpr float kBurstSeconds = 2.0f;

  void Awake() override;
  // The bob adds an offset to the model's position every frame, so the motion is the running sum of
  // those offsets.
  void Update() override;

  // Hides the model and the light and shows the burst, which goes out two seconds later. The hero who
  // collects clears the waypoint's `collectible`.
  void Collected();
};

}  // namespace game
