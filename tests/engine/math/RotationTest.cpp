// Yaw and Euler conventions: yaw 0 looks along +z, 90 along +x; angles read back in [0, 360).
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"

namespace {

using engine::Quaternions;
using engine::Vector3;

// Pins down the sign and range conventions of Quaternions by turning angles into rotations and
// comparing the resulting axes, or the angles read back, with known values. Vectors are compared
// per component within a tolerance, while whole rotations are compared by their dot product. The
// last test covers the rounding of ties in Mathf.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The yaw may lie outside one turn; readBack is the same angle brought into [0, 360), so -90 gives
// 270 and 450 gives 90.
struct YawCase {
  float yaw;
  Vector3 forward;
  float readBack;
};

class YawTest : public ::testing::TestWithParam<YawCase> {};

TEST_P(YawTest, ForwardAndReadBack) {
  const YawCase c = GetParam();
  const auto q = Quaternions::Yaw(c.yaw);
  ExpectNear(Quaternions::Forward(q), c.forward);
  const float y = Quaternions::ToEuler(q).y;
  // 360 and 0 are the same reading; compare on the circle.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(y, c.readBack), 0.0f, 1e-3f) << "read back " << y;
  // The circular comparison above would accept a reading of 360 in place of 0, so the range needs
  // its own check.
  EXPECT_GE(y, 0.0f);
  EXPECT_LT(y, 360.0f);
}

INSTANTIATE_TEST_SUITE_P(Conventions, YawTest,
                         ::testing::Values(YawCase{0.0f, {0, 0, 1}, 0.0f}, YawCase{90.0f, {1, 0, 0}, 90.0f},
                                           YawCase{180.0f, {0, 0, -1}, 180.0f}, YawCase{270.0f, {-1, 0, 0}, 270.0f},
                                           YawCase{360.0f, {0, 0, 1}, 0.0f}, YawCase{-90.0f, {-1, 0, 0}, 270.0f},
                                           YawCase{450.0f, {1, 0, 0}, 90.0f}, YawCase{359.9f, {-0.001745f, 0, 1}, 359.9f}));

TEST(EulerTest, RoundTripsAwayFromGimbalLock) {
  const Vector3 cases[] = {{10, 20, 30}, {45, 300, 0}, {350, 90, 10}, {80, 180, 270}, {0, 0, 0}, {270.5f, 12, 0}};
  for (const Vector3& e : cases) {
    const auto q = Quaternions::Euler(e);
    const auto back = Quaternions::Euler(Quaternions::ToEuler(q));
    // Different angle triples can describe one rotation, and q and -q are the same rotation too,
    // so the test expects a dot product of 1 or -1 and doesn't compare angles.
    EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(EulerTest, PitchTiltsTheViewDown) {
  // A camera pitched by 30 degrees looks down toward -y.
  const Vector3 f = Quaternions::Forward(Quaternions::Euler(30.0f, 0.0f, 0.0f));
  EXPECT_LT(f.y, 0.0f);
  // The y part of the view direction is -sin(30°) = -0.5.
  EXPECT_NEAR(f.y, -0.5f, 1e-5f);
}

TEST(LookRotationTest, LooksAlongTheDirectionWithRightOnPlusXWhenFacingPlusZ) {
  // The length of 5 shows that the direction need not be a unit vector.
  const auto q = Quaternions::LookRotation(Vector3(0, 0, 5));
  ExpectNear(Quaternions::Right(q), Vector3(1, 0, 0));
  const auto q2 = Quaternions::LookRotation(Vector3(1, 0, 0));
  EXPECT_NEAR(Quaternions::ToEuler(q2).y, 90.0f, 1e-3f);
  ExpectNear(Quaternions::Right(q2), Vector3(0, 0, -1));
}

TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
  // These halves are exact in a float, so they are true ties: 2.5 goes down to 2 while 3.5 goes up
  // to 4.
  const std::pair<float, float> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2},
                                           {2.4999f, 2}, {2.5001f, 3}, {4.0f, 4}};
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(engine::Mathf::RoundHalfEven(in), out) << in;
  }
}

}  // namespace
