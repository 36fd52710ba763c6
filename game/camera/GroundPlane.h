// The board's ground plane (y = 0) and where a camera ray through a screen pixel meets it.
#pragma once

#include "engine/math/Plane.h"
#include "engine/math/Types.h"

namespace engine {
class Camera;
}

namespace game {

class GroundPlane {
 public:
  // Normal (0, 1, 0) through the origin.
  static engine::Plane Make();
  // True with the hit point when the camera's ray through `screenPoint` (pixels from the bottom-left)
  // meets `plane` at a positive distance; false for a ray parallel to it or pointing away.
  static bool ScreenPointToGround(const engine::Camera& camera, const engine::Plane& plane,
                                  const engine::Vector3& screenPoint, engine::Vector3& hit);
};

}  // namespace game
