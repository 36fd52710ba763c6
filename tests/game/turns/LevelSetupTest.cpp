// What the turn controller gathers when its scene is created and what it does on start: the selected hero,
// the enemies, the highlights of what the hero can attack, and the main menu's intro request.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/board/DirectionUtils.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using boardtest::Link;
using boardtest::MakeCharacter;
using boardtest::MakeTurnController;
using boardtest::MakeWaypoint;
using game::Direction;
using game::GameManager;
using game::Player;
using game::Waypoint;
using Class = game::Character::CharacterClass;

// Builds small boards and checks what the turn controller and the characters hold after each of
// two stages. Load creates the scene, which is enough for the waypoint and enemy lists, the start
// waypoints and the class rules; runtime->Frame() then runs the start step, which brings the
// highlights and the main menu's intro request. Tests that skip the frame therefore check creation
// alone. The controller is reached through the static GameManager::Instance, which follows the
// current scene, and each scene creates it last, after any board and characters.
class LevelSetupTest : public boardtest::BoardTest {};

TEST_F(LevelSetupTest, TheStartingHeroIsTheOnlyOneOrTheFirstMarkedOne) {
  const struct {
    const char* name;
    std::vector<bool> marked;
    // It indexes both the marks and the heroes, which are created in the same order. With marks
    // {false, true, true} the result is 1: the first marked hero wins and the later mark is
    // ignored.
    int expected;  // index of the selected hero, -1 for none
    const char* message;
    // Read only when a message is expected; rows without one demand that neither a warning nor an
    // error was logged.
    engine::LogLevel level;
  } cases[] = {
      {"one unmarked hero", {false}, 0, nullptr, engine::LogLevel::Info},
      {"second and third marked", {false, true, true}, 1, nullptr, engine::LogLevel::Info},
      {"several, none marked", {false, false}, -1, "No player defined as the starting hero", engine::LogLevel::Error},
      {"no hero", {}, -1, "No Player found in the scene", engine::LogLevel::Warning},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    std::vector<Player*> heroes;
    // The capture has to exist before Load, so that messages logged while the scene is being
    // created are caught as well as those from the first frame.
    engine::LogCapture log;
    Load([&](engine::Scene& s) {
      for (std::size_t i = 0; i < c.marked.size(); ++i) {
        Waypoint& w = MakeWaypoint(s, std::string("w").append(std::to_string(i)), {static_cast<float>(i), 0, 0});
        Player& hero = MakeCharacter<Player>(s, "hero" + std::to_string(i), w, Class::Knight);
        hero.isStartHero = c.marked[i];
        heroes.push_back(&hero);
      }
      MakeTurnController(s);
    });
    runtime->Frame();
    GameManager* controller = GameManager::Instance;
    ASSERT_NE(controller, nullptr);
    // The -1 must be turned into a null pointer before the cast, since as an unsigned index it
    // would lie far outside the list.
    Player* expected = c.expected < 0 ? nullptr : heroes[static_cast<std::size_t>(c.expected)];
    EXPECT_EQ(controller->GetPlayer(), expected);
    if (c.message != nullptr) {
      EXPECT_TRUE(log.Contains(c.level, c.message));
    } else {
      EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u);
    }
    // The camera goes to the selected hero, and nowhere without one.
    EXPECT_EQ(controller->HasCameraPosition(), expected != nullptr);
    if (expected != nullptr) {
      EXPECT_EQ(controller->GetLastCameraPosition(), expected->transform().position());
      EXPECT_TRUE(expected->highlighted);
    }
    // With no hero selected, expected is null and equals none of the heroes, so the same
    // comparison demands that all of them stay unlit. In the row with two marks it also proves
    // that the third hero's mark lights nothing.
    for (Player* hero : heroes) {
      EXPECT_EQ(hero->highlighted, hero == expected);
    }
  }
}

TEST_F(LevelSetupTest, TheControllerGathersActiveWaypointsAndEnemiesInSceneOrder) {
  Waypoint* a = nullptr;
  Waypoint* b = nullptr;
  game::BasicEnemy* first = nullptr;
  game::BasicEnemy* second = nullptr;
  Load([&](engine::Scene& s) {
    a = &MakeWaypoint(s, "a", {0, 0, 0});
    // Placed between a and b so that a wrongly gathered inactive waypoint would show twice: the
    // count would be 4 instead of 3, and index 1 would no longer be b.
    MakeWaypoint(s, "off", {1, 0, 0}, false);
    b = &MakeWaypoint(s, "b", {2, 0, 0});
    Waypoint& c = MakeWaypoint(s, "c", {3, 0, 0});
    MakeCharacter<Player>(s, "hero", *a, Class::Knight);
    // The first enemy stands on c and the second on b, the reverse of the waypoints' order. The
    // expected list {first, second} thus shows that enemies are ordered by their own creation and
    // not by where they stand.
    first = &MakeCharacter<game::BasicEnemy>(s, "first", c, Class::Thief);
    second = &MakeCharacter<game::BasicEnemy>(s, "second", *b, Class::Wizard);
    MakeTurnController(s);
  });
  GameManager& controller = *GameManager::Instance;
  ASSERT_EQ(controller.GetWaypoints().size(), 3u);
  EXPECT_EQ(controller.GetWaypoints()[0], a);
  EXPECT_EQ(controller.GetWaypoints()[1], b);
  EXPECT_EQ(controller.GetEnemies(), (std::vector<game::BasicEnemy*>{first, second}));
  EXPECT_TRUE(controller.IsLevelHasEnemies());
  EXPECT_EQ(controller.GetElementOrEnemyMoving(), 0);
  EXPECT_EQ(controller.GetTargetDestination(), engine::Vector3(1.0f, 1.0f, 1.0f));
  EXPECT_FALSE(controller.IsPlayerDead());
  EXPECT_FALSE(controller.levelCleared);
}

TEST_F(LevelSetupTest, ALevelWithoutEnemiesSaysSo) {
  Load([&](engine::Scene& s) {
    MakeCharacter<Player>(s, "hero", MakeWaypoint(s, "a", {0, 0, 0}), Class::Knight);
    MakeTurnController(s);
  });
  EXPECT_FALSE(GameManager::Instance->IsLevelHasEnemies());
  EXPECT_TRUE(GameManager::Instance->GetEnemies().empty());
}

// Each refused enemy differs from an accepted one in a single respect. The far Knight stands as
// far off as the Wizard across the gap but has another class, and the shielded Wizard is also two
// units away but has an enemy between him and the hero.
TEST_F(LevelSetupTest, OnStartTheHeroSeesWhatHeCanAttack) {
  // A Thief hero on h: a linked Wizard beside him, a Wizard two units away across a gap (a dagger flies
  // over holes), a Knight two units away (daggers do not kill Knights), and an enemy shielded by another.
  game::BasicEnemy* beside = nullptr;
  game::BasicEnemy* acrossGap = nullptr;
  game::BasicEnemy* knightFar = nullptr;
  game::BasicEnemy* shield = nullptr;
  game::BasicEnemy* shielded = nullptr;
  Load([&](engine::Scene& s) {
    Waypoint& h = MakeWaypoint(s, "h", {0, 0, 0});
    Waypoint& right1 = MakeWaypoint(s, "right1", {1, 0, 0});
    Link(h, right1, Direction::Right);
    // No waypoint is made at (0, 0, 1) and no link leads here, so only a thrown dagger can explain
    // this enemy's highlight.
    Waypoint& up2 = MakeWaypoint(s, "up2", {0, 0, 2});
    Waypoint& left1 = MakeWaypoint(s, "left1", {-1, 0, 0});
    Waypoint& left2 = MakeWaypoint(s, "left2", {-2, 0, 0});
    Link(h, left1, Direction::Left);
    Waypoint& down2 = MakeWaypoint(s, "down2", {0, 0, -2});
    MakeWaypoint(s, "down1", {0, 0, -1});  // empty: it shields nothing behind it
    MakeCharacter<Player>(s, "hero", h, Class::Thief);
    beside = &MakeCharacter<game::BasicEnemy>(s, "beside", right1, Class::Wizard);
    acrossGap = &MakeCharacter<game::BasicEnemy>(s, "acrossGap", up2, Class::Wizard);
    shield = &MakeCharacter<game::BasicEnemy>(s, "shield", left1, Class::Knight);
    shielded = &MakeCharacter<game::BasicEnemy>(s, "shielded", left2, Class::Wizard);
    knightFar = &MakeCharacter<game::BasicEnemy>(s, "knightFar", down2, Class::Knight);
    MakeTurnController(s);
  });
  runtime->Frame();
  EXPECT_TRUE(beside->highlighted);
  EXPECT_TRUE(acrossGap->highlighted);
  EXPECT_FALSE(knightFar->highlighted);
  EXPECT_TRUE(shield->highlighted);  // linked and adjacent: a Thief stabs a Knight across a real link
  EXPECT_FALSE(shielded->highlighted);
}

// A Knight needs the link itself: the Wizard on the right is just as near as the one above, yet
// stays unlit because his waypoint is not linked. The Thief two units below shows that an open
// line gives a Knight no reach.
TEST_F(LevelSetupTest, AKnightHeroHighlightsOnlyLinkedNeighbours) {
  game::BasicEnemy* linked = nullptr;
  game::BasicEnemy* unlinked = nullptr;
  game::BasicEnemy* far = nullptr;
  Load([&](engine::Scene& s) {
    Waypoint& h = MakeWaypoint(s, "h", {0, 0, 0});
    Waypoint& up = MakeWaypoint(s, "up", {0, 0, 1});
    Link(h, up, Direction::Up);
    Waypoint& right = MakeWaypoint(s, "right", {1, 0, 0});
    Waypoint& down2 = MakeWaypoint(s, "down2", {0, 0, -2});
    MakeCharacter<Player>(s, "hero", h, Class::Knight);
    linked = &MakeCharacter<game::BasicEnemy>(s, "linked", up, Class::Wizard);
    unlinked = &MakeCharacter<game::BasicEnemy>(s, "unlinked", right, Class::Wizard);
    far = &MakeCharacter<game::BasicEnemy>(s, "far", down2, Class::Thief);
    MakeTurnController(s);
  });
  runtime->Frame();
  EXPECT_TRUE(linked->highlighted);
  EXPECT_FALSE(unlinked->highlighted);
  EXPECT_FALSE(far->highlighted);
}

// The scene index passed to Load makes the difference: 0 is the main menu, 1 a level. Both scenes
// hold nothing but a controller, so the request depends on neither heroes nor enemies.
TEST_F(LevelSetupTest, TheMainMenuAsksForTheNextLevelsIntroAndALevelDoesNot) {
  Load([&](engine::Scene& s) { MakeTurnController(s); }, 0);
  EXPECT_FALSE(GameManager::DoLevelIntro);  // set on start, not on creation
  runtime->Frame();
  EXPECT_TRUE(GameManager::DoLevelIntro);
  EXPECT_TRUE(GameManager::Instance->IsMainMenu());

  // The flag is static and survives the scene change, so it is cleared by hand; otherwise the
  // menu's request would still be set and the level would seem to have made it.
  GameManager::DoLevelIntro = false;
  Load([&](engine::Scene& s) { MakeTurnController(s); }, 1);
  runtime->Frame();
  EXPECT_FALSE(GameManager::DoLevelIntro);
  EXPECT_FALSE(GameManager::Instance->IsMainMenu());
}

TEST_F(LevelSetupTest, EachSceneControllerReplacesTheLastAndNoneOutlivesItsScene) {
  Load([&](engine::Scene& s) { MakeTurnController(s); }, 1);
  GameManager* first = GameManager::Instance;
  ASSERT_NE(first, nullptr);
  Load([&](engine::Scene& s) { MakeTurnController(s); }, 2);
  EXPECT_NE(GameManager::Instance, nullptr);
  // The old pointer serves only as an address to compare with. Its scene has been replaced, so it
  // must not be dereferenced here.
  EXPECT_NE(GameManager::Instance, first);
  runtime.reset();
  EXPECT_EQ(GameManager::Instance, nullptr);
}

// No frame is run, so all of these values must be in place once the scene is created. The scene
// has no hero either, which shows that enemies are set up without one.
TEST_F(LevelSetupTest, CharactersTakeTheirStartWaypointFacingAndClassRules) {
  game::BasicEnemy* knight = nullptr;
  game::BasicEnemy* thief = nullptr;
  Waypoint* w = nullptr;
  Load([&](engine::Scene& s) {
    w = &MakeWaypoint(s, "w", {0, 0, 0});
    knight = &MakeCharacter<game::BasicEnemy>(s, "knight", *w, Class::Knight, Direction::Left);
    thief =
        &MakeCharacter<game::BasicEnemy>(s, "thief", MakeWaypoint(s, "v", {4, 0, 0}), Class::Thief, Direction::Right);
    MakeTurnController(s);
  });
  EXPECT_EQ(knight->currentWaypoint, w);
  // A character that has not moved has its next waypoint equal to its current one, not null.
  EXPECT_EQ(knight->nextWaypoint, w);
  EXPECT_EQ(knight->currentDirection, Direction::Left);
  // The facing is kept twice, as a direction and as the transform's rotation. Converting the
  // rotation back checks that the model was really turned and not just the field set.
  EXPECT_EQ(game::DirectionUtils::GetDirection(knight->transform().rotation()), Direction::Left);
  EXPECT_EQ(game::DirectionUtils::GetDirection(thief->transform().rotation()), Direction::Right);
  EXPECT_EQ(knight->speed, GameManager::GameSpeed);
  // Compared as plain integers, so renumbering the underlying values fails here even if the names
  // stay the same. The long-distance rule differs by class, 4 for the Knight and 6 for the Thief,
  // and the Thief's short-distance rule is a separate value, 3.
  EXPECT_EQ(static_cast<int>(knight->canBeKilledBy_LongDistance), 4);
  EXPECT_EQ(static_cast<int>(thief->canBeKilledBy_LongDistance), 6);
  EXPECT_EQ(static_cast<int>(thief->canBeKilledBy_ShortDistance), 3);
}

}  // namespace
