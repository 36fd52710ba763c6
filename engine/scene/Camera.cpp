// Camera projection maths.
#include "engine/scene/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"

namespace engine {

// Converts points between world, viewport and screen space, makes rays, and builds the matrices
// for drawing. The projections share the tangent of half the vertical field of view, with the
// aspect widening x. Screen conversions go through viewport space, whose z carries the depth that
// ViewportToWorldPoint needs to undo WorldToViewportPoint. The transform and screen size are read
// at each call, so results follow the current frame's values. The main camera is looked up by
// walking the active scene in object order.
Camera* Camera::main() {
  const Scene& scene = SceneManager::Get().activeScene();
  for (const auto& o : scene.objects()) {
    if (!o->CompareTag("MainCamera") || !o->activeInHierarchy() || o->IsMarkedForDestroy()) {
      continue;
    }
    if (Camera* camera = o->GetComponent<Camera>(); camera != nullptr && camera->enabled()) {
      return camera;
    }
  }
  return nullptr;
}

// Both sizes are cast before dividing, so whole pixel counts keep their fraction: 1920 by 1080
// gives about 1.78, not 1.
float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

namespace {
float TanHalfFov(float fov) { return std::tan(fov * 0.5f * Mathf::Deg2Rad); }
}  // namespace

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 v = glm::inverse(transform().rotation()) * (world - transform().position());
  float depth = v.z;
  // Keeps the divisions below finite for a point level with the camera, preserving the depth's
  // sign. The returned z is still the unadjusted `v.z`, negative behind the camera.
  if (std::fabs(depth) < 1e-7f) {
    depth = depth < 0.0f ? -1e-7f : 1e-7f;
  }
  const float t = TanHalfFov(fieldOfView);
  const float ndcX = v.x / (depth * t * aspect());
  // At 60 degrees `t` is about 0.577, so a point 5.77 up at depth 10 gets ndcY 1 and viewport y 1,
  // the top edge.
  const float ndcY = v.y / (depth * t);
  return Vector3(ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, v.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const float t = TanHalfFov(fieldOfView);
  // The view's half height at a depth is `t` times that depth, so a viewport z of 0 gives the
  // camera's own position for any x and y.
  const Vector3 local((viewport.x * 2.0f - 1.0f) * t * aspect() * viewport.z, (viewport.y * 2.0f - 1.0f) * t * viewport.z,
                      viewport.z);
  return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  return Vector3(viewport.x * static_cast<float>(Screen::width()), viewport.y * static_cast<float>(Screen::height()),
                 viewport.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  return Vector3(screen.x / static_cast<float>(Screen::width()), screen.y / static_cast<float>(Screen::height()),
                 screen.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  const float t = TanHalfFov(fieldOfView);
  const Vector3 local((viewport.x * 2.0f - 1.0f) * t * aspect(), (viewport.y * 2.0f - 1.0f) * t, 1.0f);
  const Quaternion rot = transform().rotation();
  Ray ray;
  // `local` has z 1, so scaling it by nearClipPlane starts the ray on the near plane, not at the
  // camera.
  ray.origin = transform().position() + rot * (local * nearClipPlane);
  ray.direction = glm::normalize(rot * local);
  return ray;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Matrix4 Camera::worldToCameraMatrix() const {
  const Matrix4 rotation = glm::mat4_cast(glm::inverse(transform().rotation()));
  Matrix4 translation(1.0f);
  // Column 3 holds the translation in glm. Moving the camera to the origin must come before the
  // inverse rotation, hence the product's order.
  translation[3] = Vector4(-transform().position(), 1.0f);
  return rotation * translation;
}

Matrix4 Camera::projectionMatrix() const {
  // View space looks along +z; GL clip space wants the camera looking along -z, so z is flipped first.
  const float t = TanHalfFov(fieldOfView);
  const float n = nearClipPlane;
  const float f = farClipPlane;
  Matrix4 m(0.0f);
  m[0][0] = 1.0f / (t * aspect());
  m[1][1] = 1.0f / t;
  // With w equal to view z (the next line), depth n maps to -n / n = -1 and depth f to f / f = 1.
  // The two planes must differ, or this divides by zero.
  m[2][2] = (f + n) / (f - n);
  m[2][3] = 1.0f;
  m[3][2] = -2.0f * f * n / (f - n);
  return m;
}

}  // namespace engine
