// Camera conversions: world -> viewport -> screen -> ray -> ground plane comes back to the same point.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternions.h"
#include "engine/scene/Camera.h"

namespace {

using engine::Vector3;

class CameraTest : public ::testing::Test {
 protected:
  // Loads a scene that holds a single tagged camera. The load runs the lambda, so `camera` is set
  // before each test body starts.
  void SetUp() override {
    runtime.scenes().Configure(1, [this](int, engine::Scene& s) {
      auto& o = s.CreateGameObject("Main Camera");
      o.SetTag("MainCamera");
      camera = &o.AddComponent<engine::Camera>();
      return true;
    });
    runtime.scenes().LoadScene(0);
  }
  engine::Runtime runtime;
  // Not owned: it points into the scene held by `runtime`.
  engine::Camera* camera = nullptr;
};

TEST_F(CameraTest, MainCameraIsTheTaggedOne) { EXPECT_EQ(engine::Camera::main(), camera); }

TEST_F(CameraTest, APointStraightAheadIsInTheMiddleOfTheScreen) {
  // The screen size is static state that outlives a test, so tests that depend on it set it
  // themselves.
  engine::Screen::SetSize(1920, 1080);
  camera->transform().SetPosition(Vector3(0, 10, -10));
  camera->transform().LookAt(Vector3(0, 0, 0));
  const Vector3 vp = camera->WorldToViewportPoint(Vector3(0, 0, 0));
  EXPECT_NEAR(vp.x, 0.5f, 1e-5f);
  EXPECT_NEAR(vp.y, 0.5f, 1e-5f);
  // The viewport's z is the depth in world units, here the distance from (0, 10, -10) to the
  // origin, about 14.14.
  EXPECT_NEAR(vp.z, std::sqrt(200.0f), 1e-4f);
  // +x appears on the right of a camera looking along +z; higher z (farther) appears higher up.
  EXPECT_GT(camera->WorldToViewportPoint(Vector3(1, 0, 0)).x, 0.5f);
  EXPECT_GT(camera->WorldToViewportPoint(Vector3(0, 0, 1)).y, 0.5f);
  // Behind the camera the depth is negative.
  EXPECT_LT(camera->WorldToViewportPoint(Vector3(0, 20, -20)).z, 0.0f);
}

struct RoundTrip {
  int width;
  int height;
  float fov;
  Vector3 cameraPosition;
  Vector3 euler;
  // Has to lie on the ground, y = 0, because the ray is cut with that plane and could not return
  // to a point above or below it.
  Vector3 point;
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<RoundTrip> {};

// Each conversion feeds the next, so an error in one that the others do not undo shows up as a
// shifted hit point.
TEST_P(CameraRoundTrip, WorldViewportScreenRayGround) {
  const RoundTrip c = GetParam();
  engine::Screen::SetSize(c.width, c.height);
  camera->fieldOfView = c.fov;
  camera->transform().SetPosition(c.cameraPosition);
  camera->transform().SetRotation(engine::Quaternions::Euler(c.euler));
  const Vector3 viewport = camera->WorldToViewportPoint(c.point);
  const Vector3 screen = camera->ViewportToScreenPoint(viewport);
  // Viewport 0..1 maps to pixels: 0.5 on a screen 1920 wide is 960.
  EXPECT_NEAR(screen.x, viewport.x * static_cast<float>(c.width), 1e-3f);
  const engine::Ray ray = camera->ScreenPointToRay(screen);
  float enter = 0.0f;
  // Asserted, because `enter` has no meaning for the checks below without a hit.
  ASSERT_TRUE(engine::Plane(Vector3(0, 1, 0), 0.0f).Raycast(ray, enter));
  EXPECT_GT(enter, 0.0f);
  const Vector3 hit = ray.GetPoint(enter);
  EXPECT_NEAR(hit.x, c.point.x, 1e-3f);
  EXPECT_NEAR(hit.y, 0.0f, 1e-3f);
  EXPECT_NEAR(hit.z, c.point.z, 1e-3f);
}

// Landscape and portrait screens, narrow and wide views, and turned cameras. Each camera is above
// the ground and pitched down, so the ray meets the plane in front of it.
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraRoundTrip,
    ::testing::Values(RoundTrip{1920, 1080, 30.0f, {2, 12, -8}, {55, 0, 0}, {3, 0, 2}},
                      RoundTrip{1080, 1920, 50.0f, {0, 9, -6}, {60, 20, 0}, {-1, 0, 4}},
                      RoundTrip{800, 600, 60.0f, {5, 5, 5}, {40, 225, 0}, {0, 0, 0}},
                      RoundTrip{1280, 720, 17.68f, {-3, 20, -15}, {50, 10, 0}, {-2, 0, 3}}));

TEST_F(CameraTest, ARayAwayFromTheGroundDoesNotHitIt) {
  camera->transform().SetPosition(Vector3(0, 5, 0));
  // Positive pitch looks down, so -30 looks up. The line would meet the ground behind the camera,
  // which must not count as a hit.
  camera->transform().SetRotation(engine::Quaternions::Euler(-30, 0, 0));  // looking up
  const engine::Ray ray = camera->ViewportPointToRay(Vector3(0.5f, 0.5f, 0));
  float enter = 0.0f;
  EXPECT_FALSE(engine::Plane(Vector3(0, 1, 0), 0.0f).Raycast(ray, enter));
}

}  // namespace
