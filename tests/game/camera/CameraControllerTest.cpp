// The main camera's start-up values, orientation changes, placement, intro flight, glide, pan and zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/math/Vector3Utils.h"
#include "game/audio/SoundManager.h"
#include "game/turns/GameManager.h"
#include "tests/game/camera/CameraTestScene.h"

namespace game {
namespace {

using engine::Screen;
using engine::ScreenOrientation;
using engine::Vector3;

class CameraControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { GameManager::DoLevelIntro = false; }
  void TearDown() override { GameManager::DoLevelIntro = false; }

  void UseScreen(int width, int height, ScreenOrientation orientation) {
    Screen::SetSize(width, height);
    Screen::SetOrientation(orientation);
  }

  // The view a level starts on without intro, with the hero at `hero`.
  Vector3 HeroView(const Vector3& hero) {
    scene.Load(runtime, 1);
    scene.controller->SetPosition(hero, true);
    return scene.position();
  }

  engine::Runtime runtime;
  testing::CameraScene scene;
};

struct StartCase {
  const char* what;
  int width;
  int height;
  ScreenOrientation orientation;
  float fov;
  float minFov;
  float maxFov;
  float zoomSpeed;
  float marginTimesFov;
};

TEST_F(CameraControllerTest, StartValuesInLandscapeAndPortrait) {
  const StartCase cases[] = {
      {"landscape", 1920, 1080, ScreenOrientation::LandscapeLeft, 20.0f, 10.0f, 30.0f, 0.1f, 1.5f},
      {"landscape right", 1920, 1080, ScreenOrientation::LandscapeRight, 20.0f, 10.0f, 30.0f, 0.1f, 1.5f},
      // The authored values are landscape ones: a portrait start converts all of them.
      {"portrait", 1080, 1920, ScreenOrientation::Portrait, 34.81f, 17.68f, 50.94f, 0.2f, 3.0f},
      {"portrait upside down", 1080, 1920, ScreenOrientation::PortraitUpsideDown, 34.81f, 17.68f, 50.94f, 0.2f, 3.0f},
  };
  for (const StartCase& c : cases) {
    UseScreen(c.width, c.height, c.orientation);
    scene.Load(runtime, 1);
    runtime.Frame();
    const CameraController& cc = *scene.controller;
    EXPECT_NEAR(cc.startFOV, c.fov, 0.01f) << c.what;
    EXPECT_NEAR(scene.camera->fieldOfView, c.fov, 0.01f) << c.what;
    EXPECT_NEAR(cc.minFOV, c.minFov, 0.01f) << c.what;
    EXPECT_NEAR(cc.maxFOV, c.maxFov, 0.01f) << c.what;
    EXPECT_FLOAT_EQ(cc.zoomSpeed, c.zoomSpeed) << c.what;
    EXPECT_FLOAT_EQ(cc.viewPortMarginX, c.marginTimesFov / scene.camera->fieldOfView) << c.what;
    EXPECT_EQ(cc.viewPortMarginY, cc.viewPortMarginX) << c.what;
  }
}

TEST_F(CameraControllerTest, ConvertFovBetweenLandscapeAndPortraitOnAWideScreen) {
  UseScreen(1920, 1080, ScreenOrientation::LandscapeLeft);
  scene.Load(runtime, 1);
  runtime.Frame();
  const std::pair<float, float> cases[] = {{10.0f, 17.68f}, {20.0f, 34.81f}, {30.0f, 50.94f}};
  for (const auto& [landscape, portrait] : cases) {
    EXPECT_NEAR(scene.controller->ConvertFOV(true, landscape), portrait, 0.005f) << landscape;
    EXPECT_NEAR(scene.controller->ConvertFOV(false, portrait), landscape, 0.005f) << portrait;
  }
}

TEST_F(CameraControllerTest, TurningToPortraitAndBackRestoresTheLandscapeValues) {
  UseScreen(1920, 1080, ScreenOrientation::LandscapeLeft);
  scene.Load(runtime, 1);
  runtime.Frame();
  CameraController& cc = *scene.controller;
  cc.ApplyZoomDelta(-30.0f);  // the player zoomed in to 17 degrees
  ASSERT_FLOAT_EQ(scene.camera->fieldOfView, 17.0f);

  // Landscape left to right belongs to one group: nothing changes.
  Screen::SetOrientation(ScreenOrientation::LandscapeRight);
  runtime.Frame();
  EXPECT_FLOAT_EQ(scene.camera->fieldOfView, 17.0f);
  EXPECT_FLOAT_EQ(cc.zoomSpeed, 0.1f);

  Screen::SetSize(1080, 1920);
  Screen::SetOrientation(ScreenOrientation::Portrait);
  runtime.Frame();
  EXPECT_TRUE(cc.screenIsPortaitMode);
  EXPECT_NEAR(scene.camera->fieldOfView, cc.ConvertFOV(true, 17.0f), 1e-4f);
  EXPECT_NEAR(cc.maxFOV, 50.94f, 0.01f);
  EXPECT_FLOAT_EQ(cc.zoomSpeed, 0.2f);
  EXPECT_FLOAT_EQ(cc.viewPortMarginX, 3.0f / scene.camera->fieldOfView);

  Screen::SetOrientation(ScreenOrientation::PortraitUpsideDown);
  runtime.Frame();
  EXPECT_FLOAT_EQ(cc.zoomSpeed, 0.2f);

  Screen::SetSize(1920, 1080);
  Screen::SetOrientation(ScreenOrientation::LandscapeRight);
  runtime.Frame();
  EXPECT_FALSE(cc.screenIsPortaitMode);
  EXPECT_NEAR(scene.camera->fieldOfView, 17.0f, 1e-4f);
  EXPECT_NEAR(cc.startFOV, 20.0f, 1e-4f);
  EXPECT_NEAR(cc.minFOV, 10.0f, 1e-4f);
  EXPECT_NEAR(cc.maxFOV, 30.0f, 1e-4f);
  EXPECT_FLOAT_EQ(cc.zoomSpeed, 0.1f);
  EXPECT_FLOAT_EQ(cc.viewPortMarginX, 1.5f / scene.camera->fieldOfView);
}

// With the level's camera values the controller frames the board again when the screen turns or the window
// is resized: the camera stands where the level would have opened on the new screen, and the player's zoom
// stays the same share of the resting view. A turn during the intro ends the intro on the new view.
TEST_F(CameraControllerTest, AChangedScreenFramesTheBoardAgainAtThePlayersZoom) {
  const LevelCameraSettings fitted;  // no authored height: the framing depends on the screen's shape
  const auto openedOn = [&](int width, int height) {
    Screen::SetSizeFollowingShape(width, height);
    scene.Load(runtime, 1, fitted);
    runtime.Frame();
    return std::pair{scene.position(), scene.controller->startFOV};
  };
  const auto [portraitView, portraitFov] = openedOn(1080, 1920);
  const auto [squareView, squareFov] = openedOn(1024, 768);
  const auto [wideView, wideFov] = openedOn(1920, 1080);
  ASSERT_GT(glm::length(portraitView - wideView), 0.5f) << "the two shapes should frame the board differently";

  scene.controller->framing = fitted;
  scene.controller->ApplyZoomDelta(-50.0f);  // the player zoomed in to three quarters of the view
  ASSERT_FLOAT_EQ(scene.camera->fieldOfView, 0.75f * wideFov);
  const struct {
    const char* what;
    int width;
    int height;
    Vector3 view;
    float fov;
    float zoomSpeed;
  } steps[] = {{"turned upright", 1080, 1920, portraitView, portraitFov, 0.2f},
               {"resized to 4:3", 1024, 768, squareView, squareFov, 0.1f},
               {"back to 16:9", 1920, 1080, wideView, wideFov, 0.1f}};
  for (const auto& step : steps) {
    Screen::SetSizeFollowingShape(step.width, step.height);
    runtime.Frame();
    EXPECT_TRUE(engine::Vector3Utils::Distance(scene.position(), step.view) < 1e-3f) << step.what;
    EXPECT_NEAR(scene.controller->startFOV, step.fov, 1e-3f) << step.what;
    EXPECT_NEAR(scene.camera->fieldOfView, 0.75f * step.fov, 1e-3f) << step.what;
    EXPECT_FLOAT_EQ(scene.controller->zoomSpeed, step.zoomSpeed) << step.what;
  }

  GameManager::DoLevelIntro = true;
  scene.Load(runtime, 1, fitted);
  scene.controller->framing = fitted;
  scene.controller->SetPosition(Vector3(3.0f, 0.0f, 2.0f), true);
  runtime.Frame();
  ASSERT_GT(scene.camera->fieldOfView, wideFov * 2.0f) << "the intro starts wide";
  Screen::SetSizeFollowingShape(1080, 1920);
  runtime.Frame();
  EXPECT_FALSE(GameManager::DoLevelIntro);
  EXPECT_TRUE(engine::Vector3Utils::Distance(scene.position(), portraitView) < 1e-3f);
  EXPECT_NEAR(scene.camera->fieldOfView, portraitFov, 1e-3f);
}

TEST_F(CameraControllerTest, ZoomStaysWithinItsBounds) {
  scene.Load(runtime, 1);
  runtime.Frame();
  CameraController& cc = *scene.controller;
  cc.ApplyZoomDelta(40.0f);  // 20 + 4 degrees
  EXPECT_FLOAT_EQ(scene.camera->fieldOfView, 24.0f);
  cc.ApplyZoomDelta(1000.0f);
  EXPECT_FLOAT_EQ(scene.camera->fieldOfView, 30.0f);
  EXPECT_FLOAT_EQ(cc.viewPortMarginX, 0.05f);
  cc.ApplyZoomDelta(-1000.0f);
  EXPECT_FLOAT_EQ(scene.camera->fieldOfView, 10.0f);
  EXPECT_FLOAT_EQ(cc.viewPortMarginX, 0.15f);
}

// Far above a big board the bounds of 10 and 30 degrees would stop the zoom with tiles still small: there the
// player may zoom in until one board unit at the view's centre spans a sixth of the screen's short side.
TEST_F(CameraControllerTest, AFarCameraZoomsInUntilATileIsASixthOfTheShortSide) {
  const struct {
    int width;
    int height;
    ScreenOrientation orientation;
  } screens[] = {{1280, 720, ScreenOrientation::LandscapeLeft}, {720, 1280, ScreenOrientation::Portrait}};
  for (const auto& s : screens) {
    UseScreen(s.width, s.height, s.orientation);
    scene.Load(runtime, 1, LevelCameraSettings{40.0f, 60.0f, 20.0f});
    runtime.Frame();
    CameraController& cc = *scene.controller;
    cc.ApplyZoomDelta(-1000.0f);
    EXPECT_FLOAT_EQ(scene.camera->fieldOfView, cc.minFOV);
    const Vector3 centre = scene.GroundAtCentre();
    const Vector3 a = scene.camera->WorldToScreenPoint(centre - Vector3(0.5f, 0.0f, 0.0f));
    const Vector3 b = scene.camera->WorldToScreenPoint(centre + Vector3(0.5f, 0.0f, 0.0f));
    EXPECT_NEAR(b.x - a.x, std::min(s.width, s.height) / 6.0f, 2.0f) << s.width << "x" << s.height;
    EXPECT_LE(cc.viewPortMarginX, 0.25f);
  }
}

// A death or a retry loads the level again: the player's zoom stays. Any other load starts from the level's
// own view, and so does a reload that flies the intro.
TEST_F(CameraControllerTest, ZoomOutlivesAReloadOfTheSameLevelOnly) {
  const struct {
    const char* what;
    int keptFor;  // the scene marked as reloaded, or -1
    int next;     // the scene loaded next
    bool intro;
    float fov;
  } cases[] = {{"death or retry", 1, 1, false, 14.0f},
               {"another level", 1, 2, false, 20.0f},
               {"not marked", -1, 1, false, 20.0f},
               {"with the intro", 1, 1, true, 20.0f}};
  for (const auto& c : cases) {
    GameManager::DoLevelIntro = false;
    scene.Load(runtime, 1);
    runtime.Frame();
    scene.controller->ApplyZoomDelta(-60.0f);  // 20 - 6 degrees
    ASSERT_FLOAT_EQ(scene.camera->fieldOfView, 14.0f);
    if (c.keptFor >= 0) {
      CameraController::KeepZoomThroughReload(c.keptFor);
    }
    GameManager::DoLevelIntro = c.intro;
    scene.Load(runtime, c.next);
    scene.controller->Start();
    EXPECT_FLOAT_EQ(c.intro ? scene.controller->startFOV : scene.camera->fieldOfView, c.fov) << c.what;
    scene.Load(runtime, c.next);  // and the load after that is a plain one again
    scene.controller->Start();
    EXPECT_FLOAT_EQ(scene.camera->fieldOfView, 20.0f) << c.what;
  }
}

// A hero standing well inside the board, and one near its far corner that a centred view cannot hold
// inside the margins.
const Vector3 kNearHero(3.0f, 0.0f, 2.0f);
const Vector3 kFarHero(6.0f, 0.0f, 6.0f);

TEST_F(CameraControllerTest, FirstPlacementCentresOnTheLevelThenBringsTheHeroInsideTheMargins) {
  scene.Load(runtime, 1);
  scene.controller->SetPosition(kNearHero, true);
  // Inside the margins already: the view stays centred on the level.
  EXPECT_TRUE(engine::Vector3Utils::Distance(scene.GroundAtCentre(), scene.area->center) < 1e-4f);

  // From the centred view the far hero stands beyond the top margin.
  const float m = scene.controller->viewPortMarginX;
  ASSERT_GT(scene.Viewport(kFarHero).y, 1.0f - m + 0.1f);
  scene.controller->SetPosition(kFarHero, true);
  // Moved at once by the ground distance that the margin overshoot covers on screen, which brings the
  // hero onto the margin's edge up to the perspective's stretch along the tilted view.
  const Vector3 vp = scene.Viewport(kFarHero);
  EXPECT_NEAR(vp.y, 1.0f - m, 0.03f);
  EXPECT_LT(vp.y, 1.0f);
  EXPECT_GT(vp.x, m);
  EXPECT_LT(vp.x, 1.0f - m);
  EXPECT_FALSE(scene.controller->lerpPosition);

  // Without the intro flag a level starts at once: no zoom-out, and the intro counts as done.
  runtime.Frame();
  EXPECT_FLOAT_EQ(scene.camera->fieldOfView, 20.0f);
  EXPECT_TRUE(scene.controller->introDone);
}

TEST_F(CameraControllerTest, GlideBringsAnOutsidePositionOntoTheMarginAndLeavesAnInsideOneAlone) {
  scene.Load(runtime, 1);
  scene.controller->SetPosition(kNearHero, true);
  runtime.Frame();
  const Vector3 start = scene.position();

  scene.controller->SetPosition(Vector3(4.0f, 0.0f, 3.0f), false);  // inside the margins
  runtime.RunFrames(3);
  EXPECT_TRUE(engine::Vector3Utils::Equal(scene.position(), start));
  EXPECT_FALSE(scene.controller->lerpPosition);

  scene.controller->SetPosition(kFarHero, false);
  runtime.Frame();
  // Each frame covers 5 x dt of the remaining way.
  const Vector3 afterOne = scene.position();
  EXPECT_GT(glm::length(afterOne - start), 0.0f);
  runtime.Frame();
  const Vector3 afterTwo = scene.position();
  EXPECT_NEAR(glm::length(afterTwo - afterOne), glm::length(afterOne - start) * (1.0f - 5.0f / 60.0f), 1e-4f);
  runtime.RunFrames(300);
  EXPECT_FALSE(scene.controller->lerpPosition);
  // The glide ends where the immediate placement would have put the camera.
  const Vector3 glided = scene.position();
  EXPECT_TRUE(engine::Vector3Utils::Distance(glided, HeroView(kFarHero)) < 1e-2f);
}

TEST_F(CameraControllerTest, LevelIntroFliesForTwoSecondsAndEndsExactlyOnTheHerosView) {
  const Vector3 heroView = HeroView(kFarHero);

  GameManager::DoLevelIntro = true;
  scene.Load(runtime, 1);
  scene.controller->SetPosition(kFarHero, true);
  // The intro starts wide and centred on the level.
  EXPECT_FLOAT_EQ(scene.camera->fieldOfView, 60.0f);
  EXPECT_TRUE(engine::Vector3Utils::Distance(scene.GroundAtCentre(), scene.area->center) < 1e-4f);
  const Vector3 centreView = scene.position();

  runtime.RunFrames(60);
  EXPECT_NEAR(scene.camera->fieldOfView, 40.0f, 1e-3f);
  EXPECT_TRUE(engine::Vector3Utils::Distance(scene.position(), (centreView + heroView) * 0.5f) < 1e-3f);
  EXPECT_TRUE(GameManager::DoLevelIntro);

  runtime.RunFrames(59);
  EXPECT_TRUE(GameManager::DoLevelIntro);
  EXPECT_GT(scene.camera->fieldOfView, 20.0f);
  runtime.Frame();  // 2 s
  EXPECT_FALSE(GameManager::DoLevelIntro);
  EXPECT_EQ(scene.camera->fieldOfView, scene.controller->startFOV);
  EXPECT_EQ(scene.position(), heroView);
  EXPECT_TRUE(scene.controller->introDone);
  runtime.RunFrames(10);
  EXPECT_EQ(scene.position(), heroView);
}

TEST_F(CameraControllerTest, MainMenuIntroEasesInAndOvershootsItsFlightBeforeSnappingBack) {
  const Vector3 heroView = HeroView(kFarHero);
  scene.Load(runtime, 0);
  scene.controller->SetPosition(kFarHero, true);
  // The main menu prepares its intro without the flag: twice the resting view, four seconds of flight.
  EXPECT_FLOAT_EQ(scene.camera->fieldOfView, 40.0f);
  const Vector3 centreView = scene.position();
  GameManager::DoLevelIntro = true;  // set by the menu's turn controller on start

  runtime.RunFrames(60);
  // Easing: each frame takes 5 x 0.1 x dt of the remaining difference.
  EXPECT_NEAR(scene.camera->fieldOfView, 20.0f + 20.0f * std::pow(1.0f - 0.5f / 60.0f, 60.0f), 1e-3f);
  const Vector3 flown = scene.position() - centreView;
  runtime.RunFrames(180);  // 4 s: the flight has covered its whole way while the view is still easing
  EXPECT_TRUE(GameManager::DoLevelIntro);
  EXPECT_TRUE(engine::Vector3Utils::Distance(scene.position(), heroView) < 1e-3f);
  runtime.RunFrames(240);  // 8 s: travelling on along the line beyond the hero's view
  EXPECT_TRUE(GameManager::DoLevelIntro);
  EXPECT_TRUE(engine::Vector3Utils::Distance(scene.position() - centreView, flown * 8.0f) < 1e-2f);

  int frames = 0;
  while (GameManager::DoLevelIntro && frames < 1200) {
    runtime.Frame();
    ++frames;
  }
  ASSERT_FALSE(GameManager::DoLevelIntro);
  EXPECT_EQ(scene.camera->fieldOfView, scene.controller->startFOV);
  EXPECT_GT(frames, 200);  // the view settles long after the flight's four seconds
  EXPECT_EQ(scene.position(), heroView);
}

TEST_F(CameraControllerTest, IntroWithoutAPlacedHeroLeavesTheCameraWhereItStands) {
  GameManager::DoLevelIntro = true;
  scene.Load(runtime, 1);
  const Vector3 authored = scene.position();
  runtime.Frame();
  EXPECT_FALSE(GameManager::DoLevelIntro);
  EXPECT_EQ(scene.position(), authored);
  EXPECT_FLOAT_EQ(scene.camera->fieldOfView, 20.0f);
}

TEST_F(CameraControllerTest, IntroSoundPlaysOnlyForALevelsIntro) {
  const struct {
    const char* what;
    int scene;
    bool introFlag;
    bool sound;
  } cases[] = {{"level with intro", 1, true, true},
               {"level without intro", 1, false, false},
               {"main menu", 0, false, false},
               {"main menu, flag set", 0, true, false}};
  for (const auto& c : cases) {
    GameManager::DoLevelIntro = c.introFlag;
    scene.Load(runtime, c.scene, LevelCameraSettings{10.0f, 60.0f, 20.0f},
               [](engine::Scene& s) { s.CreateGameObject("SoundManager").AddComponent<SoundManager>(); });
    ASSERT_NE(SoundManager::Instance, nullptr);
    // The intro sound starts the characters' beam sequences on the sound manager.
    const std::size_t before = SoundManager::Instance->RunningCoroutineCount();
    scene.controller->SetPosition(kFarHero, true);
    EXPECT_EQ(SoundManager::Instance->RunningCoroutineCount() > before, c.sound) << c.what;
  }
}

TEST_F(CameraControllerTest, PanKeepsTheGroundUnderTheFinger) {
  scene.Load(runtime, 1);
  scene.controller->SetPosition(kNearHero, true);
  const Vector3 from(900.0f, 500.0f, 0.0f);
  const Vector3 to(1000.0f, 560.0f, 0.0f);
  const Vector3 grabbed = scene.Ground(from);
  scene.controller->MoveCamera(from, to);
  EXPECT_TRUE(engine::Vector3Utils::Distance(scene.Ground(to), grabbed) < 1e-4f);
}

TEST_F(CameraControllerTest, PanIsRefusedWholeWhenTheViewCentreWouldReachTheLevelCircle) {
  scene.Load(runtime, 1);
  scene.controller->SetPosition(kNearHero, true);
  const Vector3 from(960.0f, 540.0f, 0.0f);
  const Vector3 to(760.0f, 540.0f, 0.0f);
  // Where the view's centre would end, found the way the camera finds it.
  const Vector3 candidate = scene.position() + (scene.Ground(from) - scene.Ground(to));
  const engine::Ray view{candidate, scene.camera->transform().forward()};
  float enter = 0.0f;
  ASSERT_TRUE(GroundPlane::Make().Raycast(view, enter));
  const float reach = engine::Vector3Utils::Distance(view.GetPoint(enter), scene.area->center);

  const Vector3 before = scene.position();
  scene.area->radius = reach;  // the pan would end exactly on the circle
  scene.controller->MoveCamera(from, to);
  EXPECT_EQ(scene.position(), before);

  scene.area->radius = std::nextafter(reach, 100.0f);
  scene.controller->MoveCamera(from, to);
  EXPECT_EQ(scene.position(), candidate);
}

TEST_F(CameraControllerTest, PanStopsARunningGlide) {
  scene.Load(runtime, 1);
  scene.controller->SetPosition(kNearHero, true);
  scene.controller->SetPosition(kFarHero, false);
  ASSERT_TRUE(scene.controller->lerpPosition);
  scene.controller->MoveCamera(Vector3(960.0f, 540.0f, 0.0f), Vector3(961.0f, 540.0f, 0.0f));
  EXPECT_FALSE(scene.controller->lerpPosition);
}

TEST_F(CameraControllerTest, CameraLookingAboveTheHorizonDoesNothing) {
  // Tilted up: no screen point meets the ground.
  scene.Load(runtime, 1, LevelCameraSettings{10.0f, -30.0f, 20.0f});
  const Vector3 before = scene.position();
  scene.controller->SetPosition(kFarHero, true);
  EXPECT_EQ(scene.position(), before);
  scene.controller->SetPosition(kFarHero, false);
  EXPECT_FALSE(scene.controller->lerpPosition);
  scene.controller->MoveCamera(Vector3(900.0f, 500.0f, 0.0f), Vector3(1000.0f, 500.0f, 0.0f));
  EXPECT_EQ(scene.position(), before);
}

}  // namespace
}  // namespace game
