// The off-screen hero indicator: dressed for its hero's class, and selecting the hero when tapped.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/InputManager.h"
#include "game/camera/PlayerLocator.h"
#include "game/camera/PlayerLocatorTemplate.h"
#include "game/characters/Player.h"
#include "game/hints/LevelSolutionManager.h"
#include "game/turns/GameManager.h"
#include "tests/game/camera/CameraTestScene.h"
#include "tests/game/camera/ScriptedInput.h"

namespace game {
namespace {

using CharacterClass = Character::CharacterClass;
using engine::Color;
using engine::Vector2;

// One indicator is first dressed for three heroes in turn in a bare scene; the fixture further
// down then builds a playable level, where a press goes to both the UI event system and the
// board's input handler. Both scenes get their heroes from AddHero, which sets tag, class and
// start flag while the scene is being built. The two input paths meet in GameManager's
// usedPlayerLocator flag: a tap on the indicator must change the selected hero and leave no board
// tap recorded, while the next tap on the board is recorded again.
Player& AddHero(engine::Scene& s, const char* name, CharacterClass characterClass, bool startHero) {
  engine::GameObject& o = s.CreateGameObject(name);
  o.SetTag("Player");
  Player& hero = o.AddComponent<Player>();
  hero.characterClass = characterClass;
  hero.behavior = Behavior::PlayedByHuman;
  hero.isStartHero = startHero;
  return hero;
}

TEST(PlayerLocatorTest, DressesItselfInTheHerosClassIconAndColour) {
  engine::Runtime runtime;
  PlayerLocator* locator = nullptr;
  Player* heroes[3] = {};
  // The callback fills locator and heroes by reference when LoadScene runs it, so both stay null
  // until then and must outlive the load.
  runtime.scenes().Configure(2, [&](int, engine::Scene& s) {
    locator = s.Instantiate(PlayerLocatorTemplate::Make()).GetComponent<PlayerLocator>();
    heroes[0] = &AddHero(s, "Knight", CharacterClass::Knight, false);
    heroes[1] = &AddHero(s, "Thief", CharacterClass::Thief, false);
    heroes[2] = &AddHero(s, "Wizard", CharacterClass::Wizard, false);
    return true;
  });
  runtime.scenes().LoadScene(1);
  ASSERT_NE(locator, nullptr);
  // A translucent template colour: the background is always opaque.
  locator->thiefColor = Color{0.5f, 0.25f, 1.0f, 0.5f};

  struct Case {
    Player* hero;
    const char* icon;
    Color color;
  };
  // Case copies the colours, so the translucent thiefColor has to be set before this table is
  // built.
  const Case cases[] = {
      {heroes[1], "icon.thief", locator->thiefColor},
      {heroes[0], "icon.knight", locator->knightColor},
      {heroes[2], "icon.wizard", locator->wizardColor},
  };
  // Reused in turn by each hero: every SetPlayer dresses it afresh.
  for (const Case& c : cases) {
    locator->SetPlayer(*c.hero);
    EXPECT_EQ(locator->player(), c.hero);
    EXPECT_EQ(locator->playerIcon->sprite, c.icon);
    EXPECT_EQ(locator->outline->color, c.color);
    // For the thief, (0.5, 0.25, 1.0, 0.5) gives a background of (0.2, 0.1, 0.4, 1.0), while the
    // outline keeps alpha 0.5.
    EXPECT_EQ(locator->background->color, (Color{c.color.r * 0.4f, c.color.g * 0.4f, c.color.b * 0.4f, 1.0f}));
  }
  // Any value outside the three classes dresses as a Wizard.
  heroes[0]->characterClass = static_cast<CharacterClass>(3);
  locator->SetPlayer(*heroes[0]);
  EXPECT_EQ(locator->playerIcon->sprite, "icon.wizard");
}

// A level with two heroes, an indicator for the second one on the screen, and the input handler recording
// every tap that reaches the board.
class PlayerLocatorTapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // DoLevelIntro is static and outlives a scene, so it is cleared before the level loads.
    GameManager::DoLevelIntro = false;
    engine::Screen::SetSize(1000, 600);
    scene.Load(runtime, 1, LevelCameraSettings{10.0f, 60.0f, 20.0f}, [this](engine::Scene& s) {
      first = &AddHero(s, "First", CharacterClass::Knight, true);
      second = &AddHero(s, "Second", CharacterClass::Thief, false);
      engine::GameObject& canvasObject = s.CreateGameObject("PlayerLocators");
      canvasObject.SetTag("PlayerLocators");
      engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
      // Without canvas scaling, kLocatorAt means the same pixels to the indicator and to the
      // pointer.
      canvas.scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
      locator =
          s.Instantiate(PlayerLocatorTemplate::Make(), "", &canvasObject.transform()).GetComponent<PlayerLocator>();
      s.CreateGameObject("GameManager").AddComponent<GameManager>();
      solution = &s.CreateGameObject("LevelSolutionManager").AddComponent<LevelSolutionManager>();
      solution->isRecording = true;
      s.CreateGameObject("InputManager").AddComponent<InputManager>();
    });
    locator->SetPlayer(*second);
    locator->GetComponent<engine::RectTransform>()->SetScreenPosition(kLocatorAt);
    // One frame runs before the first press, so each test starts from a level already under way.
    input.Frame();
  }
  void TearDown() override { GameManager::DoLevelIntro = false; }

  static constexpr Vector2 kLocatorAt{900.0f, 500.0f};
  // Declared before events and input, which are constructed from it, and therefore destroyed after
  // them.
  engine::Runtime runtime;
  engine::EventSystem events{runtime};
  testing::CameraScene scene;
  testing::ScriptedInput input{runtime};
  Player* first = nullptr;
  Player* second = nullptr;
  PlayerLocator* locator = nullptr;
  LevelSolutionManager* solution = nullptr;
};

TEST_F(PlayerLocatorTapTest, TappingSelectsTheHeroWithoutAlsoTappingTheBoard) {
  ASSERT_EQ(GameManager::Instance->GetPlayer(), first);
  input.Press(kLocatorAt);
  input.Release(kLocatorAt);
  EXPECT_EQ(GameManager::Instance->GetPlayer(), second);
  // The selection alone would not show whether the board took the tap too; the empty list does.
  EXPECT_TRUE(solution->levelSolution.empty());
  // The flag was consumed with that release: the next tap on the board goes through.
  EXPECT_FALSE(GameManager::Instance->usedPlayerLocator);
  // The screen centre, 400 pixels left of the indicator, so this press lands on the board.
  input.Press(Vector2(500.0f, 300.0f));
  input.Release(Vector2(500.0f, 300.0f));
  EXPECT_EQ(solution->levelSolution.size(), 1u);
}

TEST_F(PlayerLocatorTapTest, TappingDuringTheLevelIntroDoesNothing) {
  // Set only after SetUp has loaded the level, and SelectPlayer is called directly with no frame
  // between, so the result depends on its own handling of the intro.
  GameManager::DoLevelIntro = true;
  locator->SelectPlayer();
  EXPECT_FALSE(GameManager::Instance->usedPlayerLocator);
  EXPECT_EQ(GameManager::Instance->GetPlayer(), first);
}

}  // namespace
}  // namespace game
