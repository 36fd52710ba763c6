// A level's camera values: validation, the fitted default height, and framing the board in both orientations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/math/Vector3Utils.h"
#include "game/camera/BoardFraming.h"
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

// The height for a row of `length` waypoints along x, or along z, starting at the origin, on a screen of
// the given shape.
float RowHeight(const LevelCameraSettings& settings, int length, bool alongX, float shape = 16.0f / 9.0f) {
  std::vector<Vector3> positions;
  for (int i = 0; i < length; ++i) {
    positions.emplace_back(alongX ? static_cast<float>(i) : 0.0f, 0.0f, alongX ? 0.0f : static_cast<float>(i));
  }
  LevelArea area;
  area.BuildFromPositions(positions);
  return settings.HeightFor(area, shape);
}

// The fit serves the screen the level opens on, not the narrowest of all: a long row across the screen
// needs the camera higher on an upright screen than on a sideways one, and a long row into the screen the
// other way round.
TEST(LevelCameraSettingsTest, FittedHeightIsForTheScreenShapeTheLevelOpensOn) {
  const LevelCameraSettings settings;
  EXPECT_GT(RowHeight(settings, 12, true, 9.0f / 16.0f), 1.3f * RowHeight(settings, 12, true, 16.0f / 9.0f));
  EXPECT_GT(RowHeight(settings, 12, true, 3.0f / 4.0f), 1.3f * RowHeight(settings, 12, true, 4.0f / 3.0f));
  EXPECT_LT(RowHeight(settings, 12, false, 9.0f / 16.0f), RowHeight(settings, 12, false, 16.0f / 9.0f));
}

TEST(LevelCameraSettingsTest, FittedHeightGrowsWithTheBoardAndNeverZoomsInOnATinyOne) {
  const LevelCameraSettings settings;
  const float single = RowHeight(settings, 1, true);
  EXPECT_EQ(RowHeight(settings, 2, true), single);  // never closer than the smallest extent
  float previous = single;
  for (int length = 6; length <= 24; length += 6) {
    const float wide = RowHeight(settings, length, true);
    const float deep = RowHeight(settings, length, false);
    EXPECT_GT(wide, previous) << length;
    EXPECT_GT(deep, previous) << length;
    previous = std::min(wide, deep);
  }
  EXPECT_EQ(RowHeight(LevelCameraSettings{7.5f, 55.0f, 20.0f}, 40, true), 7.5f);
}

// The fitted distance puts every tile corner and figure top of a board inside the usable part of each
// screen shape, and a slightly closer camera would push one of them out.
TEST(LevelCameraSettingsTest, FittedDistanceIsTheClosestThatKeepsTheBoardClearOfBannerAndEdges) {
  const std::vector<Vector3> boards[] = {
      {{0, 0, 0}, {5, 0, 0}, {5, 0, 1}, {0, 0, 1}},  // wide and shallow
      {{0, 0, 0}, {1, 0, 0}, {1, 0, 6}, {0, 0, 6}},  // narrow and deep
      {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}},  // square
      // Rows of different lengths and heights, listed out of order: only each row's ends decide the fit.
      {{3, 0, 2}, {-2, 0, 0}, {0, 0, 0}, {6, 0, 0}, {1, 0.5f, 2}, {-4, 0, 2}, {2, 0, 5}, {0, 0, 2}, {-1, 1, 5}},
  };
  for (const auto& board : boards) {
    LevelArea area;
    area.BuildFromPositions(board);
    const auto points = BoardFraming::PointsToShow(board);
    const float distance = BoardFraming::FitDistance(points, area.center, 55.0f, 20.0f, 1.0f);
    bool closerFails = false;
    for (const float shape : BoardFraming::kScreenShapes) {
      for (const Vector3& p : points) {
        const Vector3 vp = BoardFraming::Project(p, area.center, distance, 55.0f, 20.0f, shape);
        EXPECT_TRUE(BoardFraming::IsUsable(vp, shape)) << shape << " " << vp.x << "," << vp.y;
        EXPECT_LT(vp.y, 1.0f - BoardFraming::TopMargin(shape) + 1e-6f);
        closerFails = closerFails ||
                      !BoardFraming::IsUsable(
                          BoardFraming::Project(p, area.center, distance * 0.97f, 55.0f, 20.0f, shape), shape);
      }
    }
    EXPECT_TRUE(closerFails);
  }
}

// The top band leaves more room below the screen's middle than above it: the framing moves the view's
// centre so the board uses that room, which brings the camera closer than a view centred on the level on a
// sideways screen (where the height decides), and keeps every point in the usable part on every screen.
TEST(LevelCameraSettingsTest, FramingCentresTheBoardInTheRoomTheInterfaceLeaves) {
  const std::vector<Vector3> board = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
  LevelArea area;
  area.BuildFromPositions(board);
  const auto points = BoardFraming::PointsToShow(board);
  for (const float shape : BoardFraming::kScreenShapes) {
    const float band = BoardFraming::kTutorialTopBandCanvasUnits;
    const float centred = BoardFraming::FitDistance(points, area.center, 55.0f, 20.0f, 1.0f, band,
                                                    std::span<const float>(&shape, 1));
    const BoardFraming::Framing framing = BoardFraming::Fit(points, area.center, 55.0f, 20.0f, 1.0f, band, shape);
    EXPECT_LT(framing.distance, (shape > 1.0f ? 0.95f : 1.0001f) * centred) << shape;
    for (const Vector3& p : points) {
      EXPECT_TRUE(BoardFraming::IsUsable(
          BoardFraming::Project(p, framing.aim, framing.distance, 55.0f, 20.0f, shape), shape, band))
          << shape;
    }
  }
}

// The framing's own projection agrees with the game's camera after the controller has adapted it to the
// screen: what the fit promises is what the player sees.
TEST(LevelCameraSettingsTest, FramingProjectionMatchesTheCameraInBothOrientations) {
  const struct {
    int width;
    int height;
    engine::ScreenOrientation orientation;
  } screens[] = {{1280, 720, engine::ScreenOrientation::LandscapeLeft},
                 {720, 1280, engine::ScreenOrientation::Portrait},
                 {1024, 768, engine::ScreenOrientation::LandscapeLeft},
                 {768, 1024, engine::ScreenOrientation::Portrait}};
  for (const auto& s : screens) {
    engine::Runtime runtime;
    engine::Screen::SetSize(s.width, s.height);
    engine::Screen::SetOrientation(s.orientation);
    testing::CameraScene scene;
    scene.Load(runtime, 1, LevelCameraSettings{});
    runtime.Frame();
    // The framing may centre the view off the level's centre: the camera looks at its aim.
    const Vector3 aim = scene.GroundAtCentre();
    const float distance = engine::Vector3Utils::Distance(scene.position(), aim);
    const float shape = static_cast<float>(s.width) / static_cast<float>(s.height);
    for (const Vector3& corner : scene.area->hullPoints) {
      const Vector3 seen = scene.Viewport(corner);
      const Vector3 framed = BoardFraming::Project(corner, aim, distance, 55.0f, 20.0f, shape);
      EXPECT_NEAR(seen.x, framed.x, 1e-3f) << s.width << "x" << s.height;
      EXPECT_NEAR(seen.y, framed.y, 1e-3f) << s.width << "x" << s.height;
    }
  }
}

}  // namespace
}  // namespace game
