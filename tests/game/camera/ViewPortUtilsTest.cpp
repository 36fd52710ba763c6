// Where an off-screen hero's indicator sits on the inset screen edge.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/camera/ViewPortUtils.h"

namespace game {
namespace {

using engine::Vector2;

constexpr const char* kUselessWarning =
    "Player locator viewport calculation useless as the player is in the camera range.";

// Points are viewport fractions, from 0 to 1 across the visible screen; what labels the case in a
// failure message.
struct LocatorCase {
  const char* what;
  Vector2 hero;
  Vector2 expected;
};

TEST(ViewPortUtilsTest, OffScreenHeroesGetTheNearestPointOfTheInsetRectangle) {
  const LocatorCase cases[] = {
      {"far left and above", {-3.0f, 4.0f}, {0.025f, 0.955f}},
      {"below, horizontally inside", {0.4f, -0.2f}, {0.4f, 0.045f}},
      {"below, near the left edge", {0.01f, -0.2f}, {0.025f, 0.045f}},
      {"right, vertically inside", {1.3f, 0.5f}, {0.975f, 0.5f}},
      {"just past the top", {0.5f, 1.0001f}, {0.5f, 0.955f}},
      {"below and right", {2.0f, -1.0f}, {0.975f, 0.045f}},
  };
  engine::LogCapture log;
  for (const LocatorCase& c : cases) {
    // With these margins the rectangle spans 0.025 to 0.975 across and 0.045 to 0.955 up, and each
    // axis is clamped by itself: (0.01, -0.2) becomes (0.025, 0.045).
    const Vector2 at = ViewPortUtils::GetPlayerLocatorViewPortPosition(c.hero, 0.025f, 0.045f);
    EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.what;
  }
  EXPECT_TRUE(log.entries().empty());
}

TEST(ViewPortUtilsTest, HeroInsideTheViewportNeedsNoIndicator) {
  // The borders count as inside: y = 1.0 is refused here, while 1.0001 gets a position in the test
  // above.
  for (const Vector2 inside : {Vector2(0.5f, 1.0f), Vector2(0.0f, 0.0f), Vector2(1.0f, 0.3f)}) {
    // A fresh capture for each point makes each call log its own warning.
    engine::LogCapture log;
    EXPECT_EQ(ViewPortUtils::GetPlayerLocatorViewPortPosition(inside, 0.025f, 0.045f), Vector2(-1.0f, -1.0f));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, kUselessWarning));
  }
}

}  // namespace
}  // namespace game
