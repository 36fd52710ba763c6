// Scenes built from level files: the menu's scene-wide objects, a level's board, characters and camera in
// file order, the refusal of a broken level, and the campaign's own levels.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/board/DirectionUtils.h"
#include "game/board/Waypoint.h"
#include "game/board/WaypointConnectors.h"
#include "game/camera/CameraController.h"
#include "game/camera/LevelArea.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/Player.h"
#include "game/content/Campaign.h"
#include "game/content/SceneBuilder.h"
#include "game/turns/GameManager.h"
#include "game/ui/ScreenFader.h"

namespace {

using game::Direction;
using game::GameManager;
using game::SceneBuilder;
using game::Waypoint;

const std::string kFixtures = BM_FIXTURES_DIR;
constexpr Direction kAll[] = {Direction::Up, Direction::Right, Direction::Down, Direction::Left};

class SceneBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::DoLevelIntro = false;
    GameManager::GameSpeedMultiplier = 1.0f;
  }
  void TearDown() override { GameManager::DoLevelIntro = false; }

  engine::Scene& Load(SceneBuilder& builder, int index) {
    builder.Install(runtime.scenes());
    runtime.scenes().LoadScene(index);
    return runtime.scenes().activeScene();
  }

  engine::Runtime runtime;
};

TEST_F(SceneBuilderTest, TheMenuHoldsTheSceneWideObjects) {
  SceneBuilder builder({kFixtures + "/levels/board.json"});
  engine::Scene& scene = Load(builder, 0);
  EXPECT_EQ(scene.buildIndex(), 0);
  ASSERT_NE(GameManager::Instance, nullptr);
  EXPECT_NE(GameManager::Instance->GetScreenFader(), nullptr);
  EXPECT_NE(engine::Camera::main(), nullptr);
  EXPECT_NE(scene.FindObjectOfType<game::LevelArea>(), nullptr);
  EXPECT_NE(engine::Camera::main()->GetComponent<game::CameraController>(), nullptr);
  EXPECT_TRUE(scene.FindGameObjectsWithTag("Waypoint").empty());
}

TEST_F(SceneBuilderTest, ALevelIsBuiltInFileOrderWithItsLinksAndCharacters) {
  SceneBuilder builder({kFixtures + "/levels/board.json"});
  engine::Scene& scene = Load(builder, 1);
  ASSERT_EQ(scene.buildIndex(), 1);
  const game::LevelData& level = *builder.Level(1);

  // Every waypoint, the inactive one included, named by its id and in file order.
  std::vector<Waypoint*> waypoints;
  scene.FindObjectsOfType(waypoints, true);
  ASSERT_EQ(waypoints.size(), level.waypoints.size());
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    const auto& data = level.waypoints[i];
    SCOPED_TRACE(data.id);
    EXPECT_EQ(waypoints[i]->gameObject().name(), data.id);
    EXPECT_EQ(waypoints[i]->gameObject().tag(), "Waypoint");
    EXPECT_EQ(waypoints[i]->transform().position(), data.at);
    EXPECT_EQ(waypoints[i]->gameObject().activeSelf(), data.active);
    EXPECT_EQ(waypoints[i]->isTheGoal, data.goal);
    EXPECT_EQ(waypoints[i]->hitPoints, data.hitPoints);
  }
  // A line shows exactly where a link is, and every link is recorded on both sides.
  int linkEnds = 0;
  for (Waypoint* w : waypoints) {
    auto* connectors = w->GetComponent<game::WaypointConnectors>();
    for (Direction dir : kAll) {
      Waypoint* n = w->GetConnectedWaypoint(dir);
      EXPECT_EQ(connectors->IsLineShown(dir), n != nullptr) << w->gameObject().name() << " " << static_cast<int>(dir);
      if (n != nullptr) {
        ++linkEnds;
        EXPECT_EQ(n->GetConnectedWaypoint(game::DirectionUtils::GetOppositeDirection(dir)), w);
      }
    }
  }
  EXPECT_EQ(linkEnds, 2 * static_cast<int>(level.links.size()));
  EXPECT_EQ(waypoints[1]->waypointUp, nullptr);  // b-e is unlinked
  EXPECT_EQ(waypoints[0]->waypointRight, waypoints[1]);

  // Heroes and enemies stand on their start waypoints, facing their directions, and are the occupants.
  std::vector<game::Player*> heroes;
  std::vector<game::BasicEnemy*> enemies;
  scene.FindObjectsOfType(heroes);
  scene.FindObjectsOfType(enemies);
  ASSERT_EQ(heroes.size(), 2u);
  ASSERT_EQ(enemies.size(), 3u);
  auto check = [&](game::Character& c, const game::LevelData::CharacterData& data) {
    Waypoint* start = waypoints[data.at];
    EXPECT_EQ(c.currentWaypoint, start);
    EXPECT_EQ(start->characterOnWaypoint, &c);
    EXPECT_EQ(c.transform().position(), start->transform().position());
    EXPECT_EQ(c.currentDirection, data.facing);
    EXPECT_EQ(game::DirectionUtils::GetDirection(c.transform().rotation()), data.facing);
    EXPECT_EQ(c.characterClass, data.characterClass);
    EXPECT_EQ(c.behavior, data.behavior);
  };
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    check(*heroes[i], level.heroes[i]);
    EXPECT_EQ(heroes[i]->gameObject().tag(), "Player");
  }
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    check(*enemies[i], level.enemies[i]);
    EXPECT_EQ(enemies[i]->gameObject().tag(), "Enemy");
  }
  EXPECT_EQ(enemies[2]->behaviorDisplayAnim->GetComponent<engine::SpriteRenderer>()->sprite, "behavior.followplayer");

  // The controller found the board: the marked hero is selected, inactive waypoints are not searched.
  ASSERT_NE(GameManager::Instance, nullptr);
  EXPECT_EQ(GameManager::Instance->GetPlayer(), heroes[1]);
  EXPECT_EQ(GameManager::Instance->GetWaypoints().size(), level.waypoints.size() - 1);
  EXPECT_EQ(GameManager::Instance->GetEnemies().size(), 3u);
  EXPECT_EQ(GameManager::Instance->GetWaypointAtPos({2, 0, 1}), nullptr);

  // After the start the selected hero shows active and marked, the other one inactive.
  runtime.Frame();
  EXPECT_TRUE(heroes[1]->highlightedAnim->GetBool("Active"));
  EXPECT_FALSE(heroes[1]->anim->GetBool("Inactive"));
  EXPECT_FALSE(heroes[0]->highlightedAnim->GetBool("Active"));
  EXPECT_TRUE(heroes[0]->anim->GetBool("Inactive"));
  EXPECT_TRUE(heroes[0]->anim->GetBool("Wizard"));
  EXPECT_FALSE(heroes[0]->anim->GetBool("Thief"));
  EXPECT_TRUE(enemies[0]->anim->GetBool("Inactive"));       // a stander
  // The chaser at g looks down the board and sees the Wizard hero on d, the next waypoint ahead.
  EXPECT_EQ(enemies[2]->characterFollowing, heroes[0]);
  EXPECT_FALSE(enemies[2]->anim->GetBool("LookingForPlayer"));
  // The walker on c faces the disabled f with nothing behind it: it has no step to plan and shows inactive.
  EXPECT_TRUE(enemies[1]->anim->GetBool("Inactive"));

  // The camera looks down on the board from the authored tilt.
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 25.0f);
  EXPECT_GT(camera->transform().position().y, 0.0f);
  EXPECT_LT(camera->transform().forward().y, 0.0f);
}

TEST_F(SceneBuilderTest, ABrokenLevelBuildsNothingAndTheCurrentSceneStays) {
  SceneBuilder builder({kFixtures + "/levels/board.json", kFixtures + "/levels/broken.json"});
  Load(builder, 1);
  engine::LogCapture log;
  runtime.scenes().LoadScene(2);
  EXPECT_EQ(runtime.scenes().GetActiveSceneIndex(), 1);
  EXPECT_TRUE(log.ContainsSubstring("broken.json: $.waypoints[1].at: is off the whole-unit grid"));
  EXPECT_TRUE(log.ContainsSubstring("broken.json: $.heroes[0].class"));
  EXPECT_EQ(builder.Level(2), nullptr);
}

TEST_F(SceneBuilderTest, ReloadingALevelStartsItsBoardAfresh) {
  SceneBuilder builder({kFixtures + "/levels/board.json"});
  engine::Scene& first = Load(builder, 1);
  GameManager* firstController = GameManager::Instance;
  first.FindObjectOfType<game::Player>()->currentDirection = Direction::Left;
  runtime.scenes().LoadScene(1);
  EXPECT_NE(GameManager::Instance, firstController);
  std::vector<game::Player*> heroes;
  runtime.scenes().activeScene().FindObjectsOfType(heroes);
  ASSERT_EQ(heroes.size(), 2u);
  EXPECT_EQ(heroes[0]->currentDirection, Direction::Right);
}

TEST_F(SceneBuilderTest, EveryCampaignLevelBuildsWithAHeroSelected) {
  game::ContentErrors errors;
  auto campaign = game::Campaign::Load(game::Campaign::DefaultContentDir(), errors);
  ASSERT_TRUE(campaign.has_value()) << errors.ToString();
  ASSERT_GE(campaign->levelCount(), 3);
  SceneBuilder builder = SceneBuilder::FromCampaign(*campaign);
  builder.Install(runtime.scenes());
  for (int index = 1; index <= campaign->levelCount(); ++index) {
    SCOPED_TRACE(campaign->LevelFile(index).string());
    engine::LogCapture log;
    runtime.scenes().LoadScene(index);
    runtime.Frame();
    ASSERT_EQ(runtime.scenes().GetActiveSceneIndex(), index);
    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_NE(GameManager::Instance->GetPlayer(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u);
  }
}

}  // namespace
