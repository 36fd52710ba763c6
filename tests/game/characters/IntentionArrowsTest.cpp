// The intention arrows tell the truth: every enemy the arrows show stepping steps exactly there when the
// hero moves, and every enemy without an arrow stays; the arrows show only while the board rests and the
// player has asked for them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/board/Behavior.h"
#include "game/board/Waypoint.h"
#include "game/camera/InputManager.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/IntentionArrows.h"
#include "game/characters/Player.h"
#include "game/content/SceneBuilder.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/turns/GameManager.h"
#include "tests/engine/platform/TempDirectory.h"

namespace game {
namespace {

using engine::Vector3;

// The hero walks along z = 0; a straight walker paces z = 2; a right-turner circles a square; a guard stands.
constexpr const char* kLevel = R"({
  "title": "Intentions",
  "waypoints": [
    {"id": "h0", "at": [0, 0, 0]}, {"id": "h1", "at": [1, 0, 0]}, {"id": "h2", "at": [2, 0, 0]},
    {"id": "h3", "at": [3, 0, 0]},
    {"id": "w0", "at": [0, 0, 2]}, {"id": "w1", "at": [1, 0, 2]}, {"id": "w2", "at": [2, 0, 2]},
    {"id": "s0", "at": [7, 0, 0]}, {"id": "s1", "at": [8, 0, 0]}, {"id": "s2", "at": [7, 0, 1]},
    {"id": "s3", "at": [8, 0, 1]},
    {"id": "g0", "at": [0, 0, 5]}, {"id": "goal", "at": [10, 0, 10], "goal": true}
  ],
  "links": "adjacent",
  "heroes": [{"class": "Knight", "at": "h0", "facing": "Right", "startHero": true}],
  "enemies": [
    {"class": "Thief", "at": "w1", "facing": "Right", "behavior": "StraightLine"},
    {"class": "Wizard", "at": "s0", "facing": "Up", "behavior": "TurnRight"},
    {"class": "Knight", "at": "g0", "facing": "Up", "behavior": "DontMove"}
  ]
})";

class IntentionArrowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::DoLevelIntro = false;
    engine::Screen::SetSize(1280, 720);
    engine::testing::WriteFileText(dir / "level.json", kLevel);
    engine::PlayerPrefs::Close();  // in memory: the test's choices do not outlive it
    builder.Install(runtime.scenes());
  }
  void TearDown() override { engine::PlayerPrefs::Close(); }
  void Load() {
    runtime.scenes().LoadScene(1);
    Settle();
  }
  void Settle() { runtime.RunFrames(240); }
  const std::vector<BasicEnemy*>& enemies() const { return GameManager::Instance->GetEnemies(); }

  engine::testing::TempDirectory dir;
  SceneBuilder builder{{dir / "level.json"}};
  engine::Runtime runtime;
};

TEST_F(IntentionArrowsTest, EveryArrowIsTheStepTheEnemyTakes) {
  PlayerPreferences::SetShowIntentions(true);
  Load();
  ASSERT_NE(IntentionArrows::Instance, nullptr);
  int steps = 0;
  for (int x = 1; x <= 3; ++x) {
    // The turn controller re-sorts its enemies every phase: follow each one by itself, not by its place.
    const std::vector<BasicEnemy*> order = enemies();
    std::vector<Vector3> before;
    std::vector<const Waypoint*> intended;
    for (std::size_t i = 0; i < order.size(); ++i) {
      before.push_back(order[i]->currentWaypoint->transform().position());
      intended.push_back(IntentionArrows::IntendedStep(*order[i]));
      const engine::GameObject* arrow = IntentionArrows::Instance->ArrowOf(i);
      ASSERT_NE(arrow, nullptr);
      EXPECT_EQ(arrow->activeSelf(), intended.back() != nullptr) << order[i]->gameObject().name();
      if (order[i]->behavior == Behavior::DontMove) {
        EXPECT_EQ(intended.back(), nullptr);  // the guard never moves
      }
    }
    InputManager::SendTap(Vector3(static_cast<float>(x), 0, 0));
    runtime.Frame();
    for (std::size_t i = 0; i < order.size(); ++i) {
      EXPECT_FALSE(IntentionArrows::Instance->ArrowOf(i)->activeSelf());  // hidden while anything moves
    }
    Settle();
    for (std::size_t i = 0; i < order.size(); ++i) {
      const Vector3 now = order[i]->currentWaypoint->transform().position();
      if (intended[i] != nullptr) {
        EXPECT_EQ(now, intended[i]->transform().position()) << order[i]->gameObject().name() << ", hero step " << x;
        ++steps;
      } else {
        EXPECT_EQ(now, before[i]) << order[i]->gameObject().name() << ", hero step " << x;
      }
    }
  }
  EXPECT_GE(steps, 5);  // the walker and the turner both moved on most turns
}

TEST_F(IntentionArrowsTest, NoArrowUnlessThePlayerAsksAndTheSwitchActsAtOnce) {
  Load();
  ASSERT_NE(IntentionArrows::Instance, nullptr);
  EXPECT_FALSE(IntentionArrows::Instance->IsShown());
  for (std::size_t i = 0; i < enemies().size(); ++i) {
    EXPECT_FALSE(IntentionArrows::Instance->ArrowOf(i)->activeSelf());
  }
  IntentionArrows::Instance->SetShown(true);
  runtime.Frame();
  EXPECT_TRUE(IntentionArrows::Instance->ArrowOf(0)->activeSelf());
}

}  // namespace
}  // namespace game
