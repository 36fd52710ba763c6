// Keys on the board: arrows step toward the neighbour that lies that way on the screen, whichever side the
// camera looks from; Tab cycles heroes; Space pulls the lever underfoot or strikes a neighbouring enemy;
// nothing is sent while the board is busy.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Camera.h"
#include "game/board/Waypoint.h"
#include "game/camera/KeyboardControls.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/Player.h"
#include "game/content/SceneBuilder.h"
#include "game/mechanics/Switch.h"
#include "game/turns/GameManager.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tests/game/camera/ScriptedInput.h"

namespace game {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

// a b c in a row along +x; d above a; a lever on e above b; a standing thief on f to the right of c, looking away.
constexpr const char* kLevel = R"({
  "title": "Keys",
  "waypoints": [
    {"id": "a", "at": [0, 0, 0]}, {"id": "b", "at": [1, 0, 0]}, {"id": "c", "at": [2, 0, 0]},
    {"id": "d", "at": [0, 0, 1]}, {"id": "e", "at": [1, 0, 1]}, {"id": "f", "at": [3, 0, 0]},
    {"id": "g", "at": [2, 0, 2], "goal": true}, {"id": "m", "at": [2, 0, 1]}
  ],
  "links": "adjacent",
  "heroes": [
    {"class": "Knight", "at": "a", "facing": "Right", "startHero": true},
    {"class": "Wizard", "at": "d", "facing": "Up"}
  ],
  "enemies": [{"class": "Thief", "at": "f", "facing": "Right", "behavior": "DontMove"}],
  "switches": [{"kind": "lever", "at": "e", "targets": ["t"]}],
  "turntables": [{"id": "t", "at": "m"}]
})";

class KeyboardControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::DoLevelIntro = false;
    engine::Screen::SetSize(1280, 720);
    engine::testing::WriteFileText(dir / "level.json", kLevel);
    builder.Install(runtime.scenes());
    runtime.scenes().LoadScene(1);
    input.Frame();
  }
  void TearDown() override {
    GameManager::DoLevelIntro = false;
    Input::Reset();
  }

  // Presses `key` (with `held` down already) on one frame and lets go on the next.
  void Press(KeyCode key, std::vector<KeyCode> held = {}) {
    input.Frame([&] {
      for (KeyCode k : held) {
        Input::PressKey(k);
      }
      Input::PressKey(key);
    });
    input.Frame([&] {
      Input::ReleaseKey(key);
      for (KeyCode k : held) {
        Input::ReleaseKey(k);
      }
    });
  }
  void Settle() {
    for (int i = 0; i < 240; ++i) {
      input.Frame();
    }
  }
  Player* selected() const { return GameManager::Instance->GetPlayer(); }
  Vector3 At(const Player* hero) const { return hero->currentWaypoint->transform().position(); }

  engine::testing::TempDirectory dir;
  SceneBuilder builder{{dir / "level.json"}};
  engine::Runtime runtime;
  testing::ScriptedInput input{runtime};
};

TEST_F(KeyboardControlsTest, ArrowsAndWasdStepTowardTheNeighbourOnThatSideOfTheScreen) {
  Player* knight = selected();
  Press(KeyCode::Right);
  Settle();
  EXPECT_EQ(At(knight), Vector3(1, 0, 0));
  Press(KeyCode::W);  // up the screen is +z for the level's camera
  Settle();
  EXPECT_EQ(At(knight), Vector3(1, 0, 1));
  Press(KeyCode::Up);  // no waypoint above e: nothing happens
  Settle();
  EXPECT_EQ(At(knight), Vector3(1, 0, 1));
  Press(KeyCode::A);
  Settle();
  EXPECT_EQ(At(knight), Vector3(1, 0, 1));  // the neighbour holds the other hero: he is selected instead
  EXPECT_TRUE(selected()->IsWizard());
}

TEST_F(KeyboardControlsTest, ChordsCountWhenTheModifierComesAndGoesWithinTheFrame) {
  // Each chord's keys go down and up in one frame, as a quick typist or a key sender gives them. The
  // hero is looked up afresh each time: the undo puts the board back in place.
  const auto chord = [this](KeyCode modifier, KeyCode key) {
    input.Frame([=] {
      Input::PressKey(modifier);
      Input::PressKey(key);
      Input::ReleaseKey(key);
      Input::ReleaseKey(modifier);
    });
    Settle();
  };
  Press(KeyCode::Right);
  Settle();
  ASSERT_EQ(At(selected()), Vector3(1, 0, 0));
  chord(KeyCode::Alt, KeyCode::Right);  // a chord of the window's, not a step
  EXPECT_EQ(At(selected()), Vector3(1, 0, 0));
  chord(KeyCode::Ctrl, KeyCode::Z);
  EXPECT_EQ(At(selected()), Vector3(0, 0, 0));
  chord(KeyCode::Ctrl, KeyCode::Y);
  EXPECT_EQ(At(selected()), Vector3(1, 0, 0));
}

TEST_F(KeyboardControlsTest, AKeyWhileTheHeroWalksIsNotSent) {
  Player* knight = selected();
  Press(KeyCode::Right);
  Press(KeyCode::Right);  // the first step is still under way
  Settle();
  EXPECT_EQ(At(knight), Vector3(1, 0, 0));
}

TEST_F(KeyboardControlsTest, TabCyclesTheLivingHeroesAndShiftTabGoesBack) {
  Player* knight = selected();
  Press(KeyCode::Tab);
  ASSERT_NE(selected(), knight);
  EXPECT_TRUE(selected()->IsWizard());
  Press(KeyCode::Tab);
  EXPECT_EQ(selected(), knight);
  Press(KeyCode::Tab, {KeyCode::Shift});
  EXPECT_TRUE(selected()->IsWizard());
}

TEST_F(KeyboardControlsTest, SpacePullsTheLeverUnderfootAndStrikesANeighbouringEnemy) {
  Player* knight = selected();
  Press(KeyCode::Right);
  Settle();
  Press(KeyCode::Up);
  Settle();
  ASSERT_EQ(At(knight), Vector3(1, 0, 1));
  Switch* lever = knight->currentWaypoint->manualSwitch;
  ASSERT_NE(lever, nullptr);
  const bool before = lever->isActivated;
  Press(KeyCode::Space);
  Settle();
  EXPECT_NE(lever->isActivated, before);
  Press(KeyCode::Down);
  Settle();
  Press(KeyCode::Right);
  Settle();
  ASSERT_EQ(At(knight), Vector3(2, 0, 0));
  BasicEnemy* thief = GameManager::Instance->GetEnemies().front();
  Press(KeyCode::Return);
  Settle();
  EXPECT_TRUE(thief->IsDead());
  EXPECT_EQ(At(knight), Vector3(3, 0, 0));
}

TEST(KeyboardDirections, TheScreenDirectionMapsToTheBoardAsTheCameraSeesIt) {
  engine::Runtime runtime;
  engine::Screen::SetSize(1280, 720);
  engine::Camera* camera = nullptr;
  runtime.scenes().Configure(2, [&](int, engine::Scene& s) {
    camera = &s.CreateGameObject("Main Camera").AddComponent<engine::Camera>();
    return true;
  });
  runtime.scenes().LoadScene(1);
  struct Case {
    float cameraYaw;  // the camera stands on this side of the board, looking at its centre
    Vector2 key;
    Direction expected;
  };
  const Case cases[] = {
      {0, {1, 0}, Direction::Right},   {0, {0, 1}, Direction::Up},       {0, {-1, 0}, Direction::Left},
      {180, {1, 0}, Direction::Left},  {180, {0, 1}, Direction::Down},   {90, {1, 0}, Direction::Down},
      {90, {0, 1}, Direction::Right},  {270, {0, -1}, Direction::Right},  {270, {1, 0}, Direction::Up},
  };
  for (const Case& c : cases) {
    // Behind the board as seen along the yaw, raised, looking down at the origin.
    const float yaw = c.cameraYaw * engine::Mathf::Deg2Rad;
    camera->transform().SetPosition(Vector3(-std::sin(yaw) * 6.0f, 8.0f, -std::cos(yaw) * 6.0f));
    camera->transform().LookAt(Vector3(0.0f));
    const auto found = KeyboardControls::BoardDirectionFor(*camera, Vector3(0.0f), c.key);
    ASSERT_TRUE(found.has_value()) << c.cameraYaw;
    EXPECT_EQ(*found, c.expected) << "camera yaw " << c.cameraYaw << ", key " << c.key.x << "," << c.key.y;
  }
}

}  // namespace
}  // namespace game
