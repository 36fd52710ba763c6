// A tap on the screen, through the real input handler and camera, walks the hero or selects another one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/scene/Camera.h"
#include "game/board/Waypoint.h"
#include "game/camera/InputManager.h"
#include "game/characters/Player.h"
#include "game/content/SceneBuilder.h"
#include "game/hints/LevelSolutionManager.h"
#include "game/turns/GameManager.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tests/game/camera/ScriptedInput.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

// The Knight starts on a, with the free tile b one unit to its right and the Thief on d one unit
// up. A tap on b therefore means a walk and a tap on d a selection, though both tiles are next to
// the Knight.
constexpr const char* kLevel = R"({
  "title": "Three Steps",
  "waypoints": [
    {"id": "a", "at": [0, 0, 0]}, {"id": "b", "at": [1, 0, 0]}, {"id": "c", "at": [2, 0, 0], "goal": true},
    {"id": "d", "at": [0, 0, 1]}
  ],
  "links": "adjacent",
  "heroes": [
    {"class": "Knight", "at": "a", "facing": "Right", "startHero": true},
    {"class": "Thief", "at": "d", "facing": "Up"}
  ]
})";

// Loads a small level from a temporary file and taps it through scripted mouse input, so that a
// tap passes through the camera and the level's own input manager. Tests then read the selected
// hero, its waypoint and the recorded solution.
class TapOnTheBoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::DoLevelIntro = false;
    engine::Screen::SetSize(1280, 720);
    // The builder already holds this path, so the file has to exist before the scene is loaded.
    engine::testing::WriteFileText(dir / "level.json", kLevel);
    builder.Install(runtime.scenes());
    runtime.scenes().LoadScene(1);
    // The level scene holds its own input and solution managers, one of each.
    engine::Scene& scene = runtime.scenes().activeScene();
    std::vector<InputManager*> inputManagers;
    scene.FindObjectsOfType(inputManagers, true);
    std::vector<LevelSolutionManager*> solutionManagers;
    scene.FindObjectsOfType(solutionManagers, true);
    ASSERT_EQ(inputManagers.size(), 1u);
    ASSERT_EQ(solutionManagers.size(), 1u);
    solution = solutionManagers.front();
    // With recording on, the walk shows up in levelSolution, which the first test compares.
    solution->isRecording = true;
    input.Frame();
  }
  void TearDown() override { GameManager::DoLevelIntro = false; }

  // Taps the pixel that shows a board position.
  void TapOn(const Vector3& board) {
    const Vector3 pixel = engine::Camera::main()->WorldToScreenPoint(board);
    // Press and release each run a frame of their own at the same pixel, so the pointer does not
    // move during the tap.
    input.Press(Vector2(pixel.x, pixel.y));
    input.Release(Vector2(pixel.x, pixel.y));
  }
  Player* selected() const { return GameManager::Instance->GetPlayer(); }

  engine::testing::TempDirectory dir;
  // Its initializer uses dir, so dir must stay declared above it.
  SceneBuilder builder{{dir / "level.json"}};
  engine::Runtime runtime;
  // Declared after runtime because it keeps a reference to it and detaches itself in its
  // destructor; members are destroyed in reverse order, so the runtime is still alive then.
  testing::ScriptedInput input{runtime};
  LevelSolutionManager* solution = nullptr;
};

TEST_F(TapOnTheBoardTest, TapOnTheNextTileWalksTheHeroThere) {
  Player* knight = selected();
  ASSERT_NE(knight, nullptr);
  TapOn(Vector3(1.0f, 0.0f, 0.0f));
  for (int i = 0; i < 60; ++i) {  // a one-unit walk takes a fifth of a second
    input.Frame();
  }
  EXPECT_EQ(knight->transform().position(), Vector3(1.0f, 0.0f, 0.0f));
  ASSERT_NE(knight->currentWaypoint, nullptr);
  EXPECT_EQ(knight->currentWaypoint->transform().position(), Vector3(1.0f, 0.0f, 0.0f));
  // One walk leaves one entry, the position of the tile reached.
  EXPECT_EQ(solution->levelSolution, (std::vector<Vector3>{{1.0f, 0.0f, 0.0f}}));
}

TEST_F(TapOnTheBoardTest, TapOnAnotherHeroSelectsThatHero) {
  Player* knight = selected();
  TapOn(Vector3(0.0f, 0.0f, 1.0f));
  ASSERT_NE(selected(), knight);
  EXPECT_EQ(selected()->characterClass, Character::CharacterClass::Thief);
  // The Knight must still stand on a: the tap changed the selection and did not also walk it.
  EXPECT_EQ(knight->currentWaypoint->transform().position(), Vector3(0.0f));
}

}  // namespace
}  // namespace game
