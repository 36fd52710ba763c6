// A hero outside the view takes a pooled indicator, placed on the nearest screen edge, and returns it when back.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/PlayerLocator.h"
#include "game/camera/PlayerLocatorTemplate.h"
#include "game/camera/PlayerOffscreenCheck.h"
#include "game/characters/Player.h"
#include "game/support/ObjectsPool.h"
#include "game/support/ObjectsPooler.h"
#include "tests/game/camera/CameraTestScene.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

// Moves heroes around a loaded test scene and checks which pooled indicator each one holds and
// where it lands on the screen. SetUp builds two heroes, the canvas and the pooler, then runs a
// frame. A test moves a hero, which runs one more frame, and reads the outcome through that hero's
// own check. Both heroes draw on one pool, counted under locatorKey.
class PlayerOffscreenCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This size turns the viewport margins into whole pixels: 0.025 of 1000 is 25, and 0.045 of
    // 600 is 27.
    engine::Screen::SetSize(1000, 600);
    scene.Load(runtime, 1, LevelCameraSettings{10.0f, 60.0f, 20.0f}, [this](engine::Scene& s) {
      for (Hero& h : heroes) {
        engine::GameObject& o = s.CreateGameObject("Hero");
        o.SetTag("Player");
        h.player = &o.AddComponent<Player>();
        // Both heroes start at a point inside the view, so neither holds an indicator after the
        // first frame and the pool is still full.
        o.transform().SetPosition(Vector3(3.0f, 0.0f, 3.0f));
      }
      engine::GameObject& canvas = s.CreateGameObject("PlayerLocators");
      canvas.SetTag("PlayerLocators");
      canvas.AddComponent<engine::Canvas>().scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
      ObjectsPooler& pooler = s.CreateGameObject("ObjectsPooler").AddComponent<ObjectsPooler>();
      pooler.playerLocatorTemplate = PlayerLocatorTemplate::Make();
      // The pool files instances under a name made from the template, so the key can only be taken
      // once the template is set.
      locatorKey = ObjectsPool::GenerateTemplateInstancesName(pooler.playerLocatorTemplate);
    });
    runtime.Frame();
  }

  // The hero's own per-frame step runs its off-screen check.
  struct Hero {
    Player* player = nullptr;
    // Goes through player, so it is usable only after SetUp has filled that pointer.
    PlayerOffscreenCheck& check() const { return player->offscreenCheck; }
  };

  // Where a hero at `world` is on the viewport, lifted as the check lifts it.
  Vector2 Lifted(const Vector3& world) const {
    const Vector3 v = scene.Viewport(world);
    return Vector2(v.x, v.y + PlayerOffscreenCheck::kViewportLift);
  }
  void MoveHero(Hero& h, const Vector3& to) {
    h.player->transform().SetPosition(to);
    // The check runs in the hero's frame step; without this frame a test would still read the
    // result for the old position.
    runtime.Frame();
  }
  Vector2 LocatorScreenPoint(const Hero& h) const {
    // An on-screen hero has a null locator, so a test must make sure the hero is outside before
    // asking for the point.
    return h.check().playerLocator()->GetComponent<engine::RectTransform>()->GetScreenPivot();
  }

  engine::Runtime runtime;
  testing::CameraScene scene;
  Hero heroes[2];
  std::string locatorKey;
};

TEST_F(PlayerOffscreenCheckTest, HeroOffScreenHoldsOneDressedIndicatorUntilItIsBack) {
  Hero& hero = heroes[0];
  ASSERT_EQ(ObjectsPool::PooledCount(locatorKey), 2u);  // one per hero, preloaded
  EXPECT_EQ(hero.check().playerLocator(), nullptr);
  EXPECT_FALSE(hero.check().outOfCamera);

  // Far to the left and beyond the top of the view.
  const Vector3 farLeftAbove(-40.0f, 0.0f, 40.0f);
  // These two guards prove that the position really misses both edges, so the corner result below
  // cannot come from a badly chosen point.
  ASSERT_LT(Lifted(farLeftAbove).x, 0.0f);
  ASSERT_GT(Lifted(farLeftAbove).y, 1.0f);
  MoveHero(hero, farLeftAbove);
  engine::GameObject* locator = hero.check().playerLocator();
  ASSERT_NE(locator, nullptr);
  EXPECT_TRUE(locator->activeSelf());
  EXPECT_EQ(ObjectsPool::PooledCount(locatorKey), 1u);
  EXPECT_EQ(locator->GetComponent<PlayerLocator>()->player(), hero.player);
  EXPECT_EQ(locator->transform().localScale(), Vector3(1.5f, 1.5f, 1.0f));
  // The corner is the margin on the left, 0.025, and one minus the margin at the top, 1 - 0.045 =
  // 0.955.
  EXPECT_NEAR(hero.check().playerLocatorViewPortPosition.x, 0.025f, 1e-6f);
  EXPECT_NEAR(hero.check().playerLocatorViewPortPosition.y, 0.955f, 1e-6f);
  // In pixels the corner is 0.025 * 1000 = 25 across and 0.955 * 600 = 573 up.
  EXPECT_NEAR(LocatorScreenPoint(hero).x, 25.0f, 1e-3f);
  EXPECT_NEAR(LocatorScreenPoint(hero).y, 573.0f, 1e-3f);

  // Below the view and horizontally inside it: x kept, y on the bottom margin; the same indicator follows.
  const Vector3 below(4.0f, 0.0f, -1.5f);
  ASSERT_LT(Lifted(below).y, 0.0f);
  ASSERT_GT(Lifted(below).x, 0.025f);
  ASSERT_LT(Lifted(below).x, 0.975f);
  MoveHero(hero, below);
  EXPECT_EQ(hero.check().playerLocator(), locator);
  EXPECT_NEAR(hero.check().playerLocatorViewPortPosition.x, Lifted(below).x, 1e-6f);
  EXPECT_NEAR(hero.check().playerLocatorViewPortPosition.y, 0.045f, 1e-6f);
  EXPECT_NEAR(LocatorScreenPoint(hero).x, Lifted(below).x * 1000.0f, 1e-2f);
  EXPECT_NEAR(LocatorScreenPoint(hero).y, 27.0f, 1e-3f);

  // Back on screen: the indicator goes back to the pool.
  MoveHero(hero, Vector3(3.0f, 0.0f, 3.0f));
  EXPECT_EQ(hero.check().playerLocator(), nullptr);
  // The old pointer can still be read because the indicator is switched off and kept, not
  // destroyed.
  EXPECT_FALSE(locator->activeSelf());
  EXPECT_EQ(ObjectsPool::PooledCount(locatorKey), 2u);
}

TEST_F(PlayerOffscreenCheckTest, EachOffScreenHeroHasItsOwnIndicator) {
  MoveHero(heroes[0], Vector3(-40.0f, 0.0f, 3.0f));
  // This second move runs another frame for the first hero too, who has to keep its indicator
  // while the other one takes its own.
  MoveHero(heroes[1], Vector3(40.0f, 0.0f, 3.0f));
  engine::GameObject* left = heroes[0].check().playerLocator();
  engine::GameObject* right = heroes[1].check().playerLocator();
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_NE(left, right);
  EXPECT_EQ(left->GetComponent<PlayerLocator>()->player(), heroes[0].player);
  EXPECT_EQ(right->GetComponent<PlayerLocator>()->player(), heroes[1].player);
  EXPECT_NEAR(LocatorScreenPoint(heroes[0]).x, 25.0f, 1e-3f);
  // The right margin mirrors the left one: (1 - 0.025) * 1000 = 975.
  EXPECT_NEAR(LocatorScreenPoint(heroes[1]).x, 975.0f, 1e-3f);
  EXPECT_EQ(ObjectsPool::PooledCount(locatorKey), 0u);
}

}  // namespace
}  // namespace game
