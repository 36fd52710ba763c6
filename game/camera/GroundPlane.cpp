// Screen-to-ground ray casts shared by the camera and the input handler.
#include "game/camera/GroundPlane.h"

#include "engine/scene/Camera.h"

namespace game {

engine::Plane GroundPlane::Make() {
  return engine::Plane(engine::Vector3(0.0f, 1.0f, 0.0f), engine::Vector3(0.0f));
}

bool GroundPlane::ScreenPointToGround(const engine::Camera& camera, const engine::Plane& plane,
                                      const engine::Vector3& screenPoint, engine::Vector3& hit) {
  const engine::Ray ray = camera.ScreenPointToRay(screenPoint);
  float enter = 0.0f;
  if (!plane.Raycast(ray, enter)) {
    return false;
  }
  hit = ray.GetPoint(enter);
  return true;
}

}  // namespace game
