// The pointer turned into taps, pans with their glide, and pinches, in the order the frame tries them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3Utils.h"
#include "game/camera/InputManager.h"
#include "game/hints/LevelSolutionManager.h"
#include "game/turns/GameManager.h"
#include "tests/game/camera/CameraTestScene.h"
#include "tests/game/camera/ScriptedInput.h"

namespace game {
namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;
using engine::Vector3Utils;

// A 1000 x 600 screen: the drag threshold is 10 pixels.
class InputManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::DoLevelIntro = false;
    engine::Screen::SetSize(1000, 600);
    Load();
    input.Frame();
  }
  void TearDown() override { GameManager::DoLevelIntro = false; }

  void Load() {
    scene.Load(runtime, 1, LevelCameraSettings{10.0f, 60.0f, 20.0f}, [this](engine::Scene& s) {
      s.CreateGameObject("GameManager").AddComponent<GameManager>();
      solution = &s.CreateGameObject("LevelSolutionManager").AddComponent<LevelSolutionManager>();
      solution->isRecording = true;  // every tap that reaches the turn controller shows up here
      s.CreateGameObject("InputManager").AddComponent<InputManager>();
    });
  }

  const std::vector<Vector3>& taps() const { return solution->levelSolution; }
  Vector3 Rounded(const Vector3& v) const {
    return Vector3(engine::Mathf::RoundHalfEven(v.x), engine::Mathf::RoundHalfEven(v.y),
                   engine::Mathf::RoundHalfEven(v.z));
  }
  Vector3 Screen(const Vector2& p) const { return Vector3(p, 0.0f); }
  // Press, move by `offset` in one frame, hold for `holdFrames`, release where the finger is.
  void Stroke(Vector2 from, Vector2 offset, int holdFrames = 0) {
    input.Press(from);
    input.MoveTo(from + offset);
    for (int i = 0; i < holdFrames; ++i) {
      input.Frame();
    }
    input.Release(from + offset);
  }
  // Lets a glide die out.
  void Settle() {
    for (int i = 0; i < 120; ++i) {
      input.Frame();
    }
  }

  engine::Runtime runtime;
  testing::CameraScene scene;
  testing::ScriptedInput input{runtime};
  LevelSolutionManager* solution = nullptr;
};

TEST_F(InputManagerTest, APressThatStaysWithinTheThresholdIsATap) {
  struct Case {
    Vector2 offset;
    int holdFrames;
    bool tap;
  };
  const Case cases[] = {
      {{10.0f, 0.0f}, 0, true},    // exactly the threshold
      {{6.0f, -8.0f}, 0, true},    // exactly the threshold, diagonally
      {{11.0f, 0.0f}, 0, false},   // one pixel more: a pan
      {{0.0f, -11.0f}, 0, false},  // one pixel more: a pan
      {{0.0f, 0.0f}, 300, true},   // held still for five seconds: no time limit
  };
  const Vector2 from(500.0f, 300.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.offset.x << "," << c.offset.y);
    const std::size_t before = taps().size();
    const Vector3 camera = scene.position();
    const Vector3 expected = Rounded(scene.Ground(Screen(from + c.offset)));
    Stroke(from, c.offset, c.holdFrames);
    if (c.tap) {
      ASSERT_EQ(taps().size(), before + 1);
      EXPECT_EQ(taps().back(), expected);
      EXPECT_EQ(scene.position(), camera);
    } else {
      EXPECT_EQ(taps().size(), before);
      EXPECT_NE(scene.position(), camera);
    }
    Settle();
  }
}

TEST_F(InputManagerTest, TappedPointIsRoundedToWholeUnitsOnTheGround) {
  const std::pair<Vector3, Vector3> cases[] = {
      {{2.4f, 0.0f, 1.6f}, {2.0f, 0.0f, 2.0f}},
      {{-0.4f, 0.0f, -2.6f}, {0.0f, 0.0f, -3.0f}},
      {{5.7f, 0.0f, 3.3f}, {6.0f, 0.0f, 3.0f}},
  };
  for (const auto& [ground, whole] : cases) {
    const Vector3 pixel = scene.camera->WorldToScreenPoint(ground);
    Stroke(Vector2(pixel.x, pixel.y), Vector2(0.0f));
    ASSERT_FALSE(taps().empty());
    EXPECT_EQ(taps().back(), whole);
  }
}

TEST_F(InputManagerTest, NothingIsRecordedUnlessASolutionIsBeingRecorded) {
  solution->isRecording = false;
  Stroke(Vector2(500.0f, 300.0f), Vector2(0.0f));
  EXPECT_TRUE(taps().empty());
}

TEST_F(InputManagerTest, PanKeepsTheGroundUnderTheFingerAndGlidesOnWhenReleasedMoving) {
  input.Press(Vector2(500.0f, 300.0f));
  const Vector3 grabbed = scene.Ground(Screen(Vector2(500.0f, 300.0f)));
  for (float x = 520.0f; x <= 580.0f; x += 20.0f) {
    input.MoveTo(Vector2(x, 300.0f));
    EXPECT_TRUE(Vector3Utils::Distance(scene.Ground(Screen(Vector2(x, 300.0f))), grabbed) < 1e-3f) << x;
  }
  input.Release(Vector2(580.0f, 300.0f));
  EXPECT_TRUE(taps().empty());

  // The glide: every step shorter than the one before, until it dies out.
  std::vector<float> steps;
  for (int i = 0; i < 30; ++i) {
    const Vector3 before = scene.position();
    input.Frame();
    steps.push_back(glm::length(scene.position() - before));
  }
  ASSERT_GT(steps[0], 0.0f);
  for (std::size_t i = 1; i < steps.size(); ++i) {
    EXPECT_TRUE(steps[i] < steps[i - 1] || steps[i] == 0.0f) << i;
  }
  EXPECT_EQ(steps.back(), 0.0f);
}

TEST_F(InputManagerTest, PanReleasedAfterTheFingerStoppedDoesNotGlide) {
  Stroke(Vector2(500.0f, 300.0f), Vector2(60.0f, 0.0f), 1);
  const Vector3 released = scene.position();
  input.Frame();
  input.Frame();
  EXPECT_EQ(scene.position(), released);
  EXPECT_TRUE(taps().empty());
}

TEST_F(InputManagerTest, ANewPressStopsAGlideAtOnce) {
  Stroke(Vector2(500.0f, 300.0f), Vector2(60.0f, 0.0f));
  input.Frame();  // gliding
  const Vector3 gliding = scene.position();
  // A quick tap: pressed and released on the next frame, leaving the pointer free again at once.
  input.Press(Vector2(200.0f, 200.0f));
  input.Release(Vector2(200.0f, 200.0f));
  input.Frame();
  input.Frame();
  EXPECT_EQ(scene.position(), gliding);
  EXPECT_EQ(taps().size(), 1u);
}

TEST_F(InputManagerTest, WhileTheMenuIsOpenNothingPansOrTapsAndTheFingerResumesWithoutAJump) {
  const Vector3 camera = scene.position();
  input.Press(Vector2(500.0f, 300.0f));
  // The menu opens under the finger; the drag goes on while it is open.
  GameManager::Instance->menuOpen = true;
  input.MoveTo(Vector2(530.0f, 300.0f));
  input.MoveTo(Vector2(560.0f, 300.0f));
  input.Release(Vector2(560.0f, 300.0f));
  Stroke(Vector2(400.0f, 200.0f), Vector2(0.0f));
  input.Press(Vector2(500.0f, 300.0f));
  input.MoveTo(Vector2(560.0f, 320.0f));
  EXPECT_EQ(scene.position(), camera);
  EXPECT_TRUE(taps().empty());

  // The menu closes with the finger still down: it continues as a press from where it is now.
  GameManager::Instance->menuOpen = false;
  input.MoveTo(Vector2(565.0f, 320.0f));  // 5 pixels from where the block left it: still no pan
  EXPECT_EQ(scene.position(), camera);
  const Vector3 underFinger = scene.Ground(Screen(Vector2(565.0f, 320.0f)));
  input.MoveTo(Vector2(585.0f, 320.0f));  // past the threshold: pans by this frame's 20 pixels only
  EXPECT_TRUE(Vector3Utils::Distance(scene.Ground(Screen(Vector2(585.0f, 320.0f))), underFinger) < 1e-3f);
  input.Release(Vector2(585.0f, 320.0f));
  EXPECT_TRUE(taps().empty());
}

TEST_F(InputManagerTest, DuringTheIntroTapsAreIgnoredAndTheHerosViewIsReachedExactly) {
  // The intro's end point, from a start without intro.
  scene.controller->SetPosition(Vector3(5.0f, 0.0f, 6.0f), true);
  const Vector3 heroView = scene.position();
  GameManager::DoLevelIntro = true;
  Load();
  scene.controller->SetPosition(Vector3(5.0f, 0.0f, 6.0f), true);

  Stroke(Vector2(500.0f, 300.0f), Vector2(0.0f));
  input.Press(Vector2(300.0f, 300.0f));
  for (int i = 0; i < 130 && GameManager::DoLevelIntro; ++i) {
    input.MoveTo(Vector2(300.0f + static_cast<float>(i), 300.0f));
  }
  ASSERT_FALSE(GameManager::DoLevelIntro);
  EXPECT_EQ(scene.position(), heroView);
  EXPECT_TRUE(taps().empty());
  // The finger still down moves a little: no jump to where it went down before the block.
  const Vector2 last = Vector2(Input::mousePosition());
  input.MoveTo(last + Vector2(4.0f, 0.0f));
  EXPECT_EQ(scene.position(), heroView);
}

TEST_F(InputManagerTest, AfterTheLevelIsClearedTapsPansAndPinchesDoNothing) {
  GameManager::Instance->levelCleared = true;
  const Vector3 camera = scene.position();
  const float fov = scene.camera->fieldOfView;
  Stroke(Vector2(500.0f, 300.0f), Vector2(0.0f));
  Stroke(Vector2(500.0f, 300.0f), Vector2(200.0f, 0.0f));
  input.Frame([] {
    Input::BeginTouch(0, Vector2(400.0f, 300.0f));
    Input::BeginTouch(1, Vector2(600.0f, 300.0f));
  });
  input.Frame([] {
    Input::MoveTouch(0, Vector2(300.0f, 300.0f));
    Input::MoveTouch(1, Vector2(700.0f, 300.0f));
  });
  EXPECT_TRUE(taps().empty());
  EXPECT_EQ(scene.position(), camera);
  EXPECT_EQ(scene.camera->fieldOfView, fov);
}

TEST_F(InputManagerTest, TheWheelZoomsAsAPinchDoes) {
  const float fov = scene.camera->fieldOfView;
  input.Frame([] { Input::AddScroll(Vector2(0.0f, 1.0f)); });  // one notch up: in
  const float narrowed = fov - InputManager::kWheelPixelsPerNotch * scene.controller->zoomSpeed;
  EXPECT_NEAR(scene.camera->fieldOfView, std::max(narrowed, scene.controller->minFOV), 1e-4f);
  EXPECT_LT(scene.camera->fieldOfView, fov);
  input.Frame([] { Input::AddScroll(Vector2(0.0f, -2.0f)); });  // two notches down: out
  EXPECT_GT(scene.camera->fieldOfView, fov);
  EXPECT_TRUE(taps().empty());
}

// The first finger is also the primary pointer, as on a touch screen.
void FingerDown(int id, Vector2 at) {
  Input::BeginTouch(id, at);
  if (id == 0) {
    Input::SetMousePosition(at);
    Input::PressMouseButton(0);
  }
}
void FingerMove(int id, Vector2 at) {
  Input::MoveTouch(id, at);
  if (id == 0) {
    Input::SetMousePosition(at);
  }
}
void FingerUp(int id, Vector2 at) {
  Input::EndTouch(id, at);
  if (id == 0) {
    Input::SetMousePosition(at);
    Input::ReleaseMouseButton(0);
  }
}

TEST_F(InputManagerTest, PinchZoomsAndTheFingerLeftOnTheScreenStartsAfreshWithoutAJump) {
  input.Frame([] { FingerDown(0, Vector2(400.0f, 300.0f)); });
  input.Frame([] { FingerDown(1, Vector2(600.0f, 300.0f)); });
  const Vector3 camera = scene.position();
  // Apart by 40 pixels: the view narrows by 40 x 0.1 degrees.
  input.Frame([] {
    FingerMove(0, Vector2(380.0f, 300.0f));
    FingerMove(1, Vector2(620.0f, 300.0f));
  });
  EXPECT_FLOAT_EQ(scene.camera->fieldOfView, 16.0f);
  // Together by 20: it widens by 2.
  input.Frame([] {
    FingerMove(0, Vector2(370.0f, 300.0f));
    FingerMove(1, Vector2(590.0f, 300.0f));
  });
  EXPECT_FLOAT_EQ(scene.camera->fieldOfView, 18.0f);
  EXPECT_EQ(scene.position(), camera);

  // The remaining finger stands 30 pixels from where the press began; it must not pan from there.
  input.Frame([] { FingerUp(1, Vector2(590.0f, 300.0f)); });
  input.Frame();
  EXPECT_EQ(scene.position(), camera);
  input.Frame([] { FingerMove(0, Vector2(375.0f, 300.0f)); });  // within the threshold of the new press
  EXPECT_EQ(scene.position(), camera);
  const Vector3 underFinger = scene.Ground(Screen(Vector2(375.0f, 300.0f)));
  input.Frame([] { FingerMove(0, Vector2(395.0f, 300.0f)); });  // a pan of this frame's step only
  EXPECT_TRUE(Vector3Utils::Distance(scene.Ground(Screen(Vector2(395.0f, 300.0f))), underFinger) < 1e-3f);
  input.Frame([] { FingerUp(0, Vector2(395.0f, 300.0f)); });
  EXPECT_TRUE(taps().empty());
}

TEST_F(InputManagerTest, BothFingersLeavingTogetherSelectNothing) {
  input.Frame([] { FingerDown(0, Vector2(400.0f, 300.0f)); });
  input.Frame([] { FingerDown(1, Vector2(600.0f, 300.0f)); });
  input.Frame([] {
    FingerUp(0, Vector2(400.0f, 300.0f));
    FingerUp(1, Vector2(600.0f, 300.0f));
  });
  input.Frame();
  input.Frame();
  EXPECT_TRUE(taps().empty());
  // The next ordinary tap works again.
  Stroke(Vector2(500.0f, 300.0f), Vector2(0.0f));
  EXPECT_EQ(taps().size(), 1u);
}

}  // namespace
}  // namespace game
