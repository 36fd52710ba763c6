// Rigid-body falls: gravity and linear drag against the closed-form fall, at several frame rates, and pushes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Physics.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/OneSceneRuntime.h"

namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::Vector3;

// Builds a one-object scene holding a body at (2, 10, -1), lets each test change the body through
// the shared pointer, then advances the runtime by whole frames and compares position and velocity
// with hand-derived values. Settings and pushes have to be in place before the frames run, since
// the fixture itself simulates nothing. The parameterised fall repeats one check over pairs of
// drag and frame length, while the other tests run at 60 frames a second.
class RigidbodyTest : public ::testing::Test {
 protected:
  RigidbodyTest()
      : scene_([this](engine::Scene& s) {
          auto& o = s.CreateGameObject("Body");
          o.transform().SetPosition(Vector3(2, 10, -1));
          body = &o.AddComponent<Rigidbody>();
        }) {}
  void RunSeconds(double seconds, double frameStep) {
    // Rounds because the quotient can land just under a whole number, and truncating would then
    // lose a frame; 1.0 s at 0.05 s gives 20 frames.
    scene_.runtime.RunFrames(static_cast<int>(std::lround(seconds / frameStep)), frameStep);
  }

  // Declared before the scene, whose build sets it.
  Rigidbody* body = nullptr;
  // Building the scene runs the lambda above. Were body declared after it, its nullptr initializer
  // would run later and wipe the pointer.
  enginetest::OneSceneRuntime scene_;
};

struct FallCase {
  float drag;
  double frameStep;
};

class RigidbodyFall : public RigidbodyTest, public ::testing::WithParamInterface<FallCase> {};

// From rest, dv/dt = -g - k v: v(t) = -(g/k)(1 - e^-kt), fall(t) = (g/k)(t - (1 - e^-kt)/k); g t^2 / 2 without drag.
TEST_P(RigidbodyFall, OneSecondFallMatchesTheClosedForm) {
  const FallCase c = GetParam();
  body->drag = c.drag;
  RunSeconds(1.0, c.frameStep);
  const double g = -engine::Physics::Gravity().y;
  const double k = c.drag;
  // Zero drag needs its own branch, as the formula divides by k. At t = 1 and k = 2.5 the fall is
  // about 0.253 g and the speed 0.367 g.
  const double fall = k > 0 ? g / k * (1.0 - (1.0 - std::exp(-k)) / k) : 0.5 * g;
  const double speed = k > 0 ? g / k * (1.0 - std::exp(-k)) : g;
  const Vector3 p = body->transform().position();
  EXPECT_NEAR(10.0 - p.y, fall, 1e-3);
  EXPECT_NEAR(-body->velocity.y, speed, 1e-3);
  EXPECT_EQ(p.x, 2.0f);
  EXPECT_EQ(p.z, -1.0f);
  // One second holds 50 fixed steps at every frame rate in the list.
  EXPECT_EQ(body->fixedStepCount(), 50);
}

INSTANTIATE_TEST_SUITE_P(DragAndFrameRate, RigidbodyFall,
                         ::testing::Values(FallCase{0.0f, 1.0 / 60.0}, FallCase{0.0f, 1.0 / 30.0},
                                           FallCase{2.5f, 1.0 / 60.0}, FallCase{2.5f, 1.0 / 144.0},
                                           FallCase{2.5f, 0.05}, FallCase{1.25f, 1.0 / 60.0}),
                         [](const ::testing::TestParamInfo<FallCase>& param) {
                           // Test names must be unique and free of dots, so drag is scaled to an
                           // integer: 2.5 at 1/144 s becomes Drag250Fps144.
                           return "Drag" + std::to_string(static_cast<int>(param.param.drag * 100)) + "Fps" +
                                  std::to_string(std::lround(1.0 / param.param.frameStep));
                         });

TEST_F(RigidbodyTest, ImpulsesActAtOnceAndContinuousForcesForOneStep) {
  body->useGravity = false;
  body->mass = 2.0f;
  body->AddForce(Vector3(0, 0, 4), ForceMode::Impulse);
  // Checked before any frame runs: 4 / mass 2 = 2.
  EXPECT_EQ(body->velocity, Vector3(0, 0, 2));
  body->AddForce(Vector3(10, 0, 0), ForceMode::Force);
  RunSeconds(1.0, 1.0 / 60.0);
  // A force that persisted for the whole second would give 5 here, not 5 times one step.
  EXPECT_NEAR(body->velocity.x, 10.0f / 2.0f * engine::Physics::kFixedTimestep, 1e-6f);
  EXPECT_NEAR(body->transform().position().z, -1.0f + 2.0f, 1e-5f);
  EXPECT_EQ(body->transform().position().y, 10.0f);
}

TEST_F(RigidbodyTest, AKinematicBodyStaysPutAndDropsItsPushes) {
  body->isKinematic = true;
  body->AddForce(Vector3(0, 5, 0), ForceMode::Impulse);
  RunSeconds(0.5, 1.0 / 60.0);
  EXPECT_EQ(body->transform().position(), Vector3(2, 10, -1));
  EXPECT_EQ(body->velocity, Vector3(0.0f));
}

TEST_F(RigidbodyTest, FallsFromWhereverOtherCodePutTheObject) {
  RunSeconds(0.5, 1.0 / 60.0);
  body->transform().SetPosition(Vector3(0, 100, 0));
  // Clears the speed gained in the first half second, so the expected drop is a fall from rest: g
  // t^2 / 2 with t^2 = 0.2^2 = 0.04.
  body->velocity = Vector3(0.0f);
  RunSeconds(0.2, 1.0 / 60.0);
  const double g = -engine::Physics::Gravity().y;
  EXPECT_NEAR(body->transform().position().y, 100.0 - 0.5 * g * 0.04, 1e-4);
}

}  // namespace
