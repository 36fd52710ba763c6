// Switches: activation and its delayed animation, the plate's height, the floor-switch cycle of characters
// stepping on and off, and the plate's mirror of the connector lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Animator.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/Player.h"
#include "game/mechanics/ActivableElement.h"
#include "game/mechanics/MechanicAnimations.h"
#include "game/mechanics/MoveWaypoint.h"
#include "game/mechanics/RotateWaypoint.h"
#include "game/mechanics/Switch.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace mechanicstest {
namespace {

using game::Switch;
using Class = Character::CharacterClass;

// Records the order in which its switch activates it.
class RecordingTarget : public game::ActivableElement {
 public:
  // Appends the object's name, so the log shows both which targets ran and in what order. The log
  // pointer has to be set before the switch fires.
  void Activate() override { log->push_back(gameObject().name()); }
  // Borrowed from the test, which must keep the vector alive for as long as the switch can still
  // activate this target.
  std::vector<std::string>* log = nullptr;
};

class SwitchTest : public MechanicsTest {};

// Separates what Activate() does within the call (toggle, targets, animator speed) from the
// trigger that only comes after some frames have run. The delay shrinks with the game speed: at
// multiplier 2 it is 0.25 / 2 = 0.125 s.
TEST_F(SwitchTest, ActivationTogglesActivatesEveryTargetAtOnceAndAnimatesAQuarterSecondLater) {
  std::vector<std::string> log;
  Switch* plate = nullptr;
  Load([&](engine::Scene& s) {
    Waypoint& w = MakeWaypoint(s, "w", {0, 0, 0});
    plate = &game::MechanicsBuilder::CreateFloorSwitch(s, w);
    for (const char* name : {"first", "second"}) {
      auto& target = s.CreateGameObject(name).AddComponent<RecordingTarget>();
      target.log = &log;
      // The switch activates its targets in the order of this vector, which the log comparison
      // below relies on.
      plate->targets.push_back(&target);
    }
  });
  // Set after loading and before Activate(), with no frame in between, so the animator speed of 2
  // checked below has to come from the activation itself.
  GameManager::GameSpeedMultiplier = 2.0f;
  plate->Activate();
  EXPECT_TRUE(plate->isActivated);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_FLOAT_EQ(plate->anim->speed, 2.0f);
  EXPECT_EQ(plate->anim->TriggerSetCount("Switch"), 0);
  // 0.1 s is still short of the 0.125 s delay, so the trigger count must stay at 0.
  RunFor(0.1f);
  EXPECT_EQ(plate->anim->TriggerSetCount("Switch"), 0);
  // The total is now 0.15 s, past the delay, so the trigger has been set exactly once.
  RunFor(0.05f);  // 0.25 s / 2
  EXPECT_EQ(plate->anim->TriggerSetCount("Switch"), 1);
  plate->Activate();
  EXPECT_FALSE(plate->isActivated);
  // The second activation reaches both targets again, without waiting for an animation: 2 + 2 = 4
  // entries.
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(SwitchTest, ACharacterStandsOnThePlatesTopWhichSinksWhenPressed) {
  Switch* plate = nullptr;
  Load([&](engine::Scene& s) {
    plate = &game::MechanicsBuilder::CreateFloorSwitch(s, MakeWaypoint(s, "w", {0, 0.5f, 0}));
  });
  // The height is a world height: the waypoint's 0.5 plus the plate's own top.
  EXPECT_FLOAT_EQ(plate->GetDisplacementY(), 0.5f + Switch::kPlateTop);
  plate->Activate();
  // Long enough for the quarter-second delay and the whole travel of the plate; checked earlier,
  // the height would still be that of the raised or moving plate.
  RunFor(0.8f);
  EXPECT_TRUE(plate->anim->IsInState("Down"));
  // The sunken height follows the animated plate, so it is compared with a tolerance instead of
  // exactly.
  EXPECT_NEAR(plate->GetDisplacementY(), 0.5f + Switch::kPlateTop - game::MechanicAnimations::kPlateTravel, 1e-5f);
  plate->Activate();
  RunFor(0.8f);
  EXPECT_TRUE(plate->anim->IsInState("Up"));
  EXPECT_NEAR(plate->GetDisplacementY(), 0.5f + Switch::kPlateTop, 1e-5f);
}

TEST_F(SwitchTest, ASwitchWithoutAnimationOrTargetsOnlyToggles) {
  Switch* bare = nullptr;
  // Adding the component directly, without MechanicsBuilder, leaves the switch with no animator,
  // plate or targets.
  Load([&](engine::Scene& s) { bare = &s.CreateGameObject("bare").AddComponent<Switch>(); });
  bare->Activate();
  bare->Highlight(true);  // no oscillator: nothing to pulse
  // Runs past the 0.25 s delay, so the moment when the animation would be triggered is also
  // reached without an animator.
  RunFor(0.3f);
  EXPECT_TRUE(bare->isActivated);
  EXPECT_FLOAT_EQ(bare->GetDisplacementY(), Switch::kPlateTop);  // no plate: its own height
}

TEST_F(SwitchTest, ActivatingTwiceReturnsTheSwitchToItsFirstStateAndSendsTheBlockBack) {
  Switch* plate = nullptr;
  Waypoint* m = nullptr;
  Load([&](engine::Scene& s) {
    Waypoint& w = MakeWaypoint(s, "w", {0, 0, 0});
    m = &MakeWaypoint(s, "m", {1, 0, 0});
    Link(w, *m, Direction::Right);
    plate = &game::MechanicsBuilder::CreateFloorSwitch(s, w);
    // The vector is a destination, not an offset: the block starts at (1, 0, 0) and ends at (1, 0,
    // 1), where an offset would have taken it to (2, 0, 1).
    plate->targets.push_back(&game::MechanicsBuilder::AddMover(*m, {1, 0, 1}));
    MakeTurnController(s);
  });
  plate->Activate();
  // The counter falls back to 0 when the block has finished moving, so the position is only
  // compared after that.
  ASSERT_TRUE(RunUntil([&] { return Counter() == 0; }));
  EXPECT_EQ(m->transform().position(), Vector3(1, 0, 1));
  plate->Activate();
  // The activation raises the counter within the call. Checking this first keeps the next wait for
  // 0 from succeeding before the block has even started.
  EXPECT_EQ(Counter(), 1);
  ASSERT_TRUE(RunUntil([&] { return Counter() == 0; }));
  EXPECT_FALSE(plate->isActivated);
  EXPECT_EQ(m->transform().position(), Vector3(1, 0, 0));
}

// Covers both kinds of moving target, a mover on an inactive waypoint and an inactive turntable.
// Both remain in the target list and are passed over when the switch fires.
TEST_F(SwitchTest, TargetsThatAreSwitchedOffStayPutAndDoNotHoldUpTheTurn) {
  Switch* plate = nullptr;
  Load([&](engine::Scene& s) {
    Waypoint& w = MakeWaypoint(s, "w", {0, 0, 0});
    Waypoint& hidden = MakeWaypoint(s, "hidden", {1, 0, 0});
    hidden.gameObject().SetActive(false);
    plate = &game::MechanicsBuilder::CreateFloorSwitch(s, w);
    game::RotateWaypoint& turntable = game::MechanicsBuilder::CreateTurntable(s, MakeWaypoint(s, "t", {2, 0, 0}));
    turntable.gameObject().SetActive(false);
    plate->targets = {&game::MechanicsBuilder::AddMover(hidden, {1, 0, 1}), &turntable};
    MakeTurnController(s);
  });
  plate->Activate();
  // Neither target was counted as a running move. A counter raised here would have nothing to
  // lower it, and the turn would never end.
  EXPECT_EQ(Counter(), 0);
  // Gives a move that starts late the time to show itself in the counter or in the position.
  RunFor(1.0f);
  EXPECT_EQ(Counter(), 0);
  // Target 0 is the mover on the hidden waypoint; had it run, the position would be (1, 0, 1).
  EXPECT_EQ(plate->targets[0]->transform().position(), Vector3(1, 0, 0));
}

// One row of the table: the situation while the hero leaves the plate, and whether the plate must
// come up.
struct LeaveCase {
  const char* what;
  bool enemyHeadingThere;
  // Passed to RemoveCharacter(); when true, the plate is released even though an enemy is heading
  // for it.
  bool killedLongDistance;
  bool released;
};

TEST_F(SwitchTest, LeavingAPressedPlateReleasesItUnlessSomeoneIsAlreadyWalkingOntoIt) {
  const LeaveCase cases[] = {
      {"nobody heading there", false, false, true},
      {"an enemy heading there", true, false, false},
      {"killed from a distance", true, true, true},
  };
  // Every case loads a scene of its own, so the pointers are declared inside the loop and none
  // outlives its scene.
  for (const LeaveCase& c : cases) {
    Waypoint* p = nullptr;
    Waypoint* n = nullptr;
    Switch* plate = nullptr;
    game::Player* hero = nullptr;
    game::BasicEnemy* enemy = nullptr;
    // n(0, 0) - p(1, 0) - e(2, 0): the hero stands on the plate p, the enemy on e.
    Load([&](engine::Scene& s) {
      n = &MakeWaypoint(s, "n", {0, 0, 0});
      p = &MakeWaypoint(s, "p", {1, 0, 0});
      Waypoint& e = MakeWaypoint(s, "e", {2, 0, 0});
      Link(*n, *p, Direction::Right);
      Link(*p, e, Direction::Right);
      plate = &game::MechanicsBuilder::CreateFloorSwitch(s, *p);
      hero = &MakeCharacter<game::Player>(s, "hero", *p, Class::Knight);
      enemy = &MakeCharacter<game::BasicEnemy>(s, "enemy", e, Class::Knight, Direction::Left);
      enemy->behavior = game::Behavior::DontMove;
      MakeTurnController(s);
    });
    // The starting character presses the plate during this first frame; without it there would be
    // no pressed plate to leave.
    runtime->Frame();
    ASSERT_TRUE(plate->isActivated) << c.what;  // a character starting on it holds it down
    hero->nextWaypoint = n;                     // the hero steps off toward n
    // Heading for the plate is expressed by nextWaypoint alone, so the enemy need not take a step.
    // Null stands for nobody on the way.
    enemy->nextWaypoint = c.enemyHeadingThere ? p : nullptr;
    p->RemoveCharacter(c.killedLongDistance);
    // The waypoint's slot is emptied in every case, including the one in which the plate stays
    // down for the enemy.
    EXPECT_EQ(p->characterOnWaypoint, nullptr) << c.what;
    EXPECT_EQ(plate->isActivated, !c.released) << c.what;
  }
}

TEST_F(SwitchTest, ThePlatesLinesAlwaysShowWhatTheWaypointsLinesShow) {
  Waypoint* p = nullptr;
  Waypoint* right = nullptr;
  WaypointConnectors* mirror = nullptr;
  Load([&](engine::Scene& s) {
    p = &MakeWaypoint(s, "p", {0, 0, 0});
    right = &MakeWaypoint(s, "r", {1, 0, 0});
    Waypoint& up = MakeWaypoint(s, "u", {0, 0, 1});
    Link(*p, *right, Direction::Right);
    Link(*p, up, Direction::Up);
    // The plate carries its own set of lines on a child object, separate from the set on the
    // waypoint.
    mirror = game::MechanicsBuilder::CreateFloorSwitch(s, *p).gameObject().GetComponentInChildren<WaypointConnectors>();
    MakeTurnController(s);
  });
  const auto& own = *p->GetComponent<WaypointConnectors>();
  // Compares all four directions, so a line shown on the plate toward Down or Left, where p has no
  // neighbour, would be caught as well.
  auto mirrored = [&] {
    for (Direction dir : {Direction::Up, Direction::Right, Direction::Down, Direction::Left}) {
      if (mirror->IsLineShown(dir) != own.IsLineShown(dir)) {
        return false;
      }
    }
    return true;
  };
  // Has to come before the first call of the lambda, which dereferences the pointer.
  ASSERT_NE(mirror, nullptr);
  EXPECT_TRUE(mirror->IsLineShown(Direction::Right));  // copied when the plate was placed
  EXPECT_TRUE(mirrored());
  right->Disconnect();  // the neighbour's cut hides p's line through p's own set, and the plate follows
  EXPECT_EQ(own.relatedConnector, mirror);
  EXPECT_FALSE(mirror->IsLineShown(Direction::Right));
  EXPECT_TRUE(mirrored());
  // Reconnecting p brings back the line that the neighbour's cut had hidden, and the plate must
  // show it again too.
  GameManager::Instance->Connect(*p);
  EXPECT_TRUE(mirror->IsLineShown(Direction::Right));
  EXPECT_TRUE(mirrored());
  // This time p itself is cut, so the line toward u, untouched by the earlier cut, disappears as
  // well.
  p->Disconnect();
  EXPECT_TRUE(mirrored());
  EXPECT_FALSE(mirror->IsLineShown(Direction::Up));
}

}  // namespace
}  // namespace mechanicstest
