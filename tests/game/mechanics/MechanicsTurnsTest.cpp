// The mechanics inside real turns: a pressed plate's block makes the enemies wait, a carried enemy attacks
// from where its block stops, a turntable turns an enemy into an attack or out of a chase, and a column of
// two drops its second visitor.
#include <gtest/gtest.h>

#include <vector>

#include "game/characters/BasicEnemy.h"
#include "game/characters/Player.h"
#include "game/mechanics/MoveWaypoint.h"
#include "game/mechanics/RotateWaypoint.h"
#include "game/mechanics/Switch.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace mechanicstest {
namespace {

using game::BasicEnemy;
using game::Behavior;
using game::MechanicsBuilder;
using game::Player;
using Class = Character::CharacterClass;

// Plays scenarios as whole turns: a test builds a board in Load, sends taps through GameManager
// and steps frames until the turn settles. While a test runs, requested level loads go into
// `reloads`, so a death can be checked without losing the board.
class MechanicsTurnsTest : public MechanicsTest {
 protected:
  void SetUp() override {
    MechanicsTest::SetUp();
    // A level reload ends the scenario: it is recorded instead of done.
    GameManager::SetLoadLevelObserver([this](int buildIndex, float) {
      reloads.push_back(buildIndex);
      return false;
    });
  }
  void TearDown() override {
    // The observer captures this fixture and is held through a static setter, so it is replaced by
    // an empty one here; left in place, a later load would call into a destroyed fixture.
    GameManager::SetLoadLevelObserver({});
    MechanicsTest::TearDown();
  }

  // A tap on a board point, as the input manager sends it.
  void Tap(const Vector3& point) {
    GameManager::Instance->ResetTargetDestination();
    GameManager::Instance->MovePlayer(point);
  }
  // A turn counts as over when nothing is counted as moving and the hero has neither a movement
  // running nor one pending in `move`. Without a hero the answer is false, so a wait goes on
  // stepping frames instead of reading through null.
  bool Ready() const {
    const Player* hero = GameManager::Instance->GetPlayer();
    return Counter() == 0 && hero != nullptr && !hero->IsMoving() && !hero->move;
  }
  // Taps and waits until the turn is over.
  void Play(const Vector3& point) {
    // A failing ASSERT here returns from Play only, so the calling test carries on with its next
    // line.
    ASSERT_TRUE(RunUntil([&] { return Ready(); }));
    Tap(point);
    // Ready() held just before the tap, so one frame goes by first to let the tap take effect;
    // otherwise the wait below could end before the turn has begun.
    runtime->Frame();
    // The hero's death ends the wait as well, so a scenario that kills him does not depend on
    // Ready() becoming true again.
    ASSERT_TRUE(RunUntil([&] { return Ready() || GameManager::Instance->IsPlayerDead(); }));
  }

  // Build indices of the requested loads, in order; empty as long as nothing asked for a reload.
  std::vector<int> reloads;
};

TEST_F(MechanicsTurnsTest, AHeroSteppingOntoAPlateMakesTheEnemiesWaitForTheBlockItSlides) {
  Player* hero = nullptr;
  BasicEnemy* enemy = nullptr;
  game::MoveWaypoint* mover = nullptr;
  Waypoint* e = nullptr;
  Load([&](engine::Scene& s) {
    Waypoint& h = MakeWaypoint(s, "h", {0, 0, 0});
    Waypoint& p = MakeWaypoint(s, "p", {1, 0, 0});
    Link(h, p, Direction::Right);
    // The block is linked to nobody and lies away from both characters, so the slide can hold the
    // enemy back only through the turn order, not by blocking its way.
    Waypoint& m = MakeWaypoint(s, "m", {4, 0, 3});
    e = &MakeWaypoint(s, "e", {0, 0, 6});
    Waypoint& e2 = MakeWaypoint(s, "e2", {1, 0, 6});
    Link(*e, e2, Direction::Right);
    mover = &MechanicsBuilder::AddMover(m, {5, 0, 3});
    MechanicsBuilder::CreateFloorSwitch(s, p).targets.push_back(mover);
    hero = &MakeCharacter<Player>(s, "hero", h, Class::Knight);
    enemy = &MakeCharacter<BasicEnemy>(s, "enemy", *e, Class::Knight, Direction::Right);
    enemy->behavior = Behavior::StraightLine;
    MakeTurnController(s);
  });
  ASSERT_TRUE(RunUntil([&] { return Ready(); }));
  // Tap is used instead of Play, because Play would return only after the slide and the enemy's
  // answer, and the order of the two has to be watched frame by frame.
  Tap({1, 0, 0});
  bool slid = false;
  bool enemyWalkedDuringSlide = false;
  bool enemyWalkedAfter = false;
  // The predicate runs before each frame and doubles as the recorder: it notes an overlap of slide
  // and walk when it sees one, and ends the wait once the enemy has left `e` after the slide.
  ASSERT_TRUE(RunUntil(
      [&] {
        // Latched, because `move` is false both before the slide and after it; without `slid`, an
        // enemy walking too early would pass for one that had waited.
        slid = slid || mover->move;
        if (mover->move && (enemy->move || enemy->currentWaypoint != e)) {
          enemyWalkedDuringSlide = true;
        }
        enemyWalkedAfter = slid && !mover->move && enemy->currentWaypoint != e;
        return enemyWalkedAfter;
      },
      5.0f));
  EXPECT_TRUE(slid);
  EXPECT_FALSE(enemyWalkedDuringSlide);
  EXPECT_EQ(mover->waypoint->transform().position(), Vector3(5, 0, 3));
  EXPECT_TRUE(hero->currentWaypoint->floorSwitch->isActivated);
}

// The carrier goes 2 units, from (1, 0, 3) to (1, 0, 1), and the other block 4 units, from (8, 0,
// 8) to (8, 0, 4). The carrier therefore stops while the turn is still open, which separates an
// attack on arrival from one at the end of the turn.
TEST_F(MechanicsTurnsTest, AnEnemyCarriedNextToAHeroAttacksAsSoonAsItsBlockArrives) {
  Player* hero = nullptr;
  Waypoint* m = nullptr;
  game::MoveWaypoint* carrier = nullptr;
  game::MoveWaypoint* farther = nullptr;
  Load([&](engine::Scene& s) {
    Waypoint& h = MakeWaypoint(s, "h", {0, 0, 1});
    m = &MakeWaypoint(s, "m", {1, 0, 3});
    carrier = &MechanicsBuilder::AddMover(*m, {1, 0, 1});
    // A second block with a longer slide keeps the turn busy after the first one has arrived.
    farther = &MechanicsBuilder::AddMover(MakeWaypoint(s, "far", {8, 0, 8}), {8, 0, 4});
    MechanicsBuilder::CreateLever(s, h).targets = {carrier, farther};
    hero = &MakeCharacter<Player>(s, "hero", h, Class::Wizard);
    BasicEnemy& enemy = MakeCharacter<BasicEnemy>(s, "enemy", *m, Class::Knight, Direction::Left);
    // The enemy neither walks nor turns by itself, so only the block can bring it next to the
    // hero, who is then on the left, where it already looks.
    enemy.behavior = Behavior::DontMove;
    MakeTurnController(s);
  });
  ASSERT_TRUE(RunUntil([&] { return Ready(); }));
  Tap({0, 0, 1});  // the hero pulls the lever under him
  runtime->Frame();
  // Two waits are needed: `move` is also false before the slide starts, so waiting only for it to
  // be false would end at once.
  ASSERT_TRUE(RunUntil([&] { return carrier->move; }));
  ASSERT_TRUE(RunUntil([&] { return !carrier->move; }));
  EXPECT_TRUE(farther->move);
  // The test never linked these two waypoints; the link was made when the block stopped at (1, 0,
  // 1), beside the lever's waypoint at (0, 0, 1).
  EXPECT_EQ(m->waypointLeft, GameManager::Instance->GetWaypointAtPos({0, 0, 1}));
  EXPECT_TRUE(hero->IsDead());  // at the block's arrival, not at the close of the turn
}

// The enemy looks Left while the hero stands Up from it. One clockwise quarter takes Left to Up,
// so the turn alone puts him in front of it.
TEST_F(MechanicsTurnsTest, ATurntableTurnsAnEnemyTowardAHeroAndItAttacksAtOnce) {
  Player* hero = nullptr;
  BasicEnemy* enemy = nullptr;
  Load([&](engine::Scene& s) {
    Waypoint& t = MakeWaypoint(s, "t", {0, 0, 0});
    Waypoint& h = MakeWaypoint(s, "h", {0, 0, 1});
    Link(t, h, Direction::Up);
    game::RotateWaypoint& turntable = MechanicsBuilder::CreateTurntable(s, t);
    MechanicsBuilder::CreateLever(s, h).targets.push_back(&turntable);
    hero = &MakeCharacter<Player>(s, "hero", h, Class::Wizard);
    enemy = &MakeCharacter<BasicEnemy>(s, "enemy", t, Class::Knight, Direction::Left);
    enemy->behavior = Behavior::DontMove;
    MakeTurnController(s);
  });
  Play({0, 0, 1});  // the hero pulls the lever under him
  EXPECT_EQ(enemy->currentDirection, Direction::Up);
  EXPECT_TRUE(hero->IsDead());
  EXPECT_TRUE(GameManager::Instance->IsPlayerDead());
}

// The chaser starts out facing Left, along the only link of its waypoint. The quarter turn leaves
// it facing Up, where there is no link, and it must drop the hero it was following.
TEST_F(MechanicsTurnsTest, ATurntableMakesAChaserForgetItsHero) {
  Player* hero = nullptr;
  BasicEnemy* chaser = nullptr;
  Load([&](engine::Scene& s) {
    Waypoint& t = MakeWaypoint(s, "t", {0, 0, 0});
    Waypoint& left = MakeWaypoint(s, "left", {-1, 0, 0});
    Link(t, left, Direction::Left);
    Waypoint& h = MakeWaypoint(s, "h", {5, 0, 5});
    game::RotateWaypoint& turntable = MechanicsBuilder::CreateTurntable(s, t);
    MechanicsBuilder::CreateLever(s, h).targets.push_back(&turntable);
    hero = &MakeCharacter<Player>(s, "hero", h, Class::Knight);
    chaser = &MakeCharacter<BasicEnemy>(s, "chaser", t, Class::Knight, Direction::Left);
    chaser->behavior = Behavior::FollowPlayer;
    MakeTurnController(s);
  });
  ASSERT_TRUE(RunUntil([&] { return Ready(); }));
  // Set by hand after the start steps, since the hero's waypoint at (5, 0, 5) is linked to nothing
  // and the board gives the chaser no path to him.
  chaser->characterFollowing = hero;  // it had spotted him earlier
  Play({5, 0, 5});
  EXPECT_EQ(chaser->currentDirection, Direction::Up);
  EXPECT_EQ(chaser->characterFollowing, nullptr);
  EXPECT_FALSE(hero->IsDead());
}

// The hero starts beside the column, so his stops on it are easily counted: the first takes
// hitPoints from 2 to 1, walking on to `b` leaves it at 1, and coming back takes it to 0 and drops
// him.
TEST_F(MechanicsTurnsTest, AColumnOfTwoDropsTheHeroOnHisSecondVisitAndTheLevelReloads) {
  Player* hero = nullptr;
  Waypoint* c = nullptr;
  Load([&](engine::Scene& s) {
    Waypoint& a = MakeWaypoint(s, "a", {0, 0, 0});
    c = &MakeWaypoint(s, "c", {1, 0, 0});
    Waypoint& b = MakeWaypoint(s, "b", {2, 0, 0});
    Link(a, *c, Direction::Right);
    Link(*c, b, Direction::Right);
    c->hitPoints = 2;
    hero = &MakeCharacter<Player>(s, "hero", a, Class::Knight);
    MakeTurnController(s);
  });
  Play({1, 0, 0});
  EXPECT_EQ(c->hitPoints, 1);
  EXPECT_FALSE(hero->IsDead());
  Play({2, 0, 0});
  Play({1, 0, 0});
  EXPECT_EQ(c->hitPoints, 0);
  EXPECT_TRUE(hero->IsDead());
  // The collapse also cuts the column's links, so it can no longer be walked onto from `a`.
  EXPECT_EQ(c->waypointLeft, nullptr);
  // The reload is requested some time after the death, so game time has to pass before the record
  // is read.
  RunFor(0.6f);
  // Comparing the whole vector also proves that the reload was requested only once.
  EXPECT_EQ(reloads, std::vector<int>{1});  // the running scene again
}

TEST_F(MechanicsTurnsTest, AColumnOfTwoDropsAnEnemyOnItsSecondVisitAndFreesTheWaypoint) {
  BasicEnemy* enemy = nullptr;
  Waypoint* c = nullptr;
  Load([&](engine::Scene& s) {
    // The enemy walks a - c - b and back; the hero paces between two waypoints far away.
    Waypoint& a = MakeWaypoint(s, "a", {0, 0, 0});
    c = &MakeWaypoint(s, "c", {1, 0, 0});
    Waypoint& b = MakeWaypoint(s, "b", {2, 0, 0});
    Link(a, *c, Direction::Right);
    Link(*c, b, Direction::Right);
    c->hitPoints = 2;
    Waypoint& h1 = MakeWaypoint(s, "h1", {10, 0, 10});
    Waypoint& h2 = MakeWaypoint(s, "h2", {11, 0, 10});
    Link(h1, h2, Direction::Right);
    MakeCharacter<Player>(s, "hero", h1, Class::Knight);
    enemy = &MakeCharacter<BasicEnemy>(s, "enemy", a, Class::Thief, Direction::Right);
    enemy->behavior = Behavior::StraightLine;
    MakeTurnController(s);
  });
  bool cracked = false;
  // The hero's taps alternate between (11, 0, 10) on even turns and (10, 0, 10) on odd ones, which
  // gives the enemy a turn each time. The loop does not fix the turn in which the column falls; 12
  // is only a limit for an enemy that never comes back.
  for (int turn = 0; turn < 12 && c->hitPoints > 0; ++turn) {
    Play(turn % 2 == 0 ? Vector3(11, 0, 10) : Vector3(10, 0, 10));
    // Latched to prove that the column passed through 1, so it took two visits and did not break
    // on the first.
    cracked = cracked || c->hitPoints == 1;
    if (c->hitPoints == 1) {
      EXPECT_FALSE(enemy->IsDead());
    }
  }
  EXPECT_TRUE(cracked);
  ASSERT_EQ(c->hitPoints, 0);
  EXPECT_TRUE(enemy->IsDead());
  // The dead enemy must not go on occupying the waypoint it fell from.
  EXPECT_EQ(c->characterOnWaypoint, nullptr);
  // The enemy's object is switched off only after a delay, and its death, unlike the hero's,
  // requests no reload even by then.
  RunFor(1.6f);
  EXPECT_FALSE(enemy->gameObject().activeSelf());
  EXPECT_TRUE(reloads.empty());
}

}  // namespace
}  // namespace mechanicstest
