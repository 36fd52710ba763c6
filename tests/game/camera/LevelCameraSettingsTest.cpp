// A level's camera values: validation, the fitted default height, and framing the board in both orientations.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/math/Vector3Utils.h"
#include "tests/game/camera/CameraTestScene.h"

namespace game {
namespace {

using engine::Vector3;

TEST(LevelCameraSettingsTest, DefaultsAreUsable) {
  const LevelCameraSettings defaults;
  EXPECT_TRUE(defaults.Problems().empty());
  EXPECT_FALSE(defaults.height.has_value());
}

TEST(LevelCameraSettingsTest, ProblemsNameTheFaultyKey) {
  struct Case {
    LevelCameraSettings settings;
    const char* key;
  };
  const Case cases[] = {
      {{0.0f, 55.0f, 20.0f}, "\"height\""},       {{-3.0f, 55.0f, 20.0f}, "\"height\""},
      {{500.0f, 55.0f, 20.0f}, "\"height\""},     {{10.0f, 10.0f, 20.0f}, "\"tilt\""},
      {{10.0f, 100.0f, 20.0f}, "\"tilt\""},       {{10.0f, 55.0f, 5.0f}, "\"fieldOfView\""},
      {{10.0f, 55.0f, 31.0f}, "\"fieldOfView\""}, {{std::nullopt, 55.0f, NAN}, "\"fieldOfView\""},
  };
  for (const Case& c : cases) {
    const auto problems = c.settings.Problems();
    ASSERT_EQ(problems.size(), 1u) << c.key;
    EXPECT_EQ(problems[0].rfind(c.key, 0), 0u) << problems[0];
  }
  EXPECT_EQ((LevelCameraSettings{0.0f, 0.0f, 0.0f}).Problems().size(), 3u);
}

TEST(LevelCameraSettingsTest, AuthoredHeightAndTiltPlaceTheCameraLookingAtTheLevelCentre) {
  engine::Runtime runtime;
  testing::CameraScene scene;
  scene.Load(runtime, 1, LevelCameraSettings{12.0f, 50.0f, 25.0f});
  EXPECT_NEAR(scene.position().y, 12.0f, 1e-4f);
  EXPECT_NEAR(scene.camera->transform().eulerAngles().x, 50.0f, 1e-3f);
  EXPECT_FLOAT_EQ(scene.camera->fieldOfView, 25.0f);
  EXPECT_TRUE(engine::Vector3Utils::Distance(scene.GroundAtCentre(), scene.area->center) < 1e-4f);
}

// With the fitted height, the level's corners are all on screen at the resting view centred on the level,
// both in landscape and, after the camera converts its field of view, in portrait.
TEST(LevelCameraSettingsTest, FittedDefaultFramesTheBoardInLandscapeAndPortrait) {
  const struct {
    int width;
    int height;
    engine::ScreenOrientation orientation;
  } screens[] = {{1920, 1080, engine::ScreenOrientation::LandscapeLeft},
                 {1080, 1920, engine::ScreenOrientation::Portrait},
                 {1024, 768, engine::ScreenOrientation::LandscapeRight},
                 {768, 1024, engine::ScreenOrientation::Portrait}};
  for (const auto& s : screens) {
    engine::Runtime runtime;
    engine::Screen::SetSize(s.width, s.height);
    engine::Screen::SetOrientation(s.orientation);
    testing::CameraScene scene;
    scene.Load(runtime, 1, LevelCameraSettings{});
    runtime.Frame();
    for (const Vector3& corner : scene.area->hullPoints) {
      const Vector3 vp = scene.Viewport(corner);
      EXPECT_GT(vp.x, 0.0f) << s.width << "x" << s.height;
      EXPECT_LT(vp.x, 1.0f) << s.width << "x" << s.height;
      EXPECT_GT(vp.y, 0.0f) << s.width << "x" << s.height;
      EXPECT_LT(vp.y, 1.0f) << s.width << "x" << s.height;
    }
  }
}

TEST(LevelCameraSettingsTest, FittedHeightGrowsWithTheLevelWithinItsBounds) {
  const LevelCameraSettings settings;
  const float tiny = settings.HeightFor(0.5f);
  const float small = settings.HeightFor(3.0f);
  const float large = settings.HeightFor(4.0f);
  EXPECT_EQ(settings.HeightFor(0.0f), tiny);  // never closer than the smallest extent
  EXPECT_LT(tiny, small);
  EXPECT_LT(small, large);
  EXPECT_EQ(settings.HeightFor(40.0f), settings.HeightFor(400.0f));  // never farther than the largest
  EXPECT_EQ((LevelCameraSettings{7.5f, 55.0f, 20.0f}).HeightFor(40.0f), 7.5f);
}

}  // namespace
}  // namespace game
