// A hero's per-frame check whether it has left the camera's view, and the pooled indicator it shows then.
#pragma once

#include "engine/core/ObjectHandle.h"
#include "engine/math/Types.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class Player;

// Held by every hero and run once per frame after its walk step, while the hero is alive. The hero counts
// as off-screen when its viewport position, raised by 0.025, has x below -0.01 or above 1.01, or y below 0
// or above 1 (the bounds themselves are on screen). While off-screen it holds one indicator from the pool,
// drawn at scale (1.5, 1.5, 1) on the screen edge nearest to it; back on screen, the indicator returns.
class PlayerOffscreenCheck {
 public:
  static constexpr float kViewportLift = 0.025f;
  static constexpr float kLocatorMarginX = 0.025f;
  static constexpr float kLocatorMarginY = 0.045f;

  engine::Vector3 playerViewPortPosition{0.0f};
  engine::Vector3 playerLocatorViewPortPosition{0.0f};
  bool outOfCamera = false;
  bool outOfCamera_old = false;

  // Does nothing without a camera.
  void Check(Player& player, const engine::Camera* camera);

  // The indicator held while off-screen; none otherwise.
  engine::GameObject* playerLocator() const { return playerLocator_.Get(); }

 private:
  void PlaceLocator(const engine::Camera& camera);

  engine::ObjectHandle playerLocator_;
};

}  // namespace game
