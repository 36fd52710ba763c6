// The waypoint graph: straight lines through gaps and off the grid, occupancy, the quarter-turn of the
// models and the model of each hit-point value.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternions.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using boardtest::Link;
using boardtest::MakeCharacter;
using boardtest::MakeWaypoint;
using game::Direction;
using game::Waypoint;
using Class = game::Character::CharacterClass;

// Each test creates its waypoints inside the callback given to Load, keeps pointers to them, and
// makes its checks after Load returns. Values the creation steps depend on, such as hit points and
// models, therefore have to be set inside the callback, while links, positions and occupants can
// still be changed afterwards.
class WaypointTest : public boardtest::BoardTest {};

// A row a(0) b(1) c(2) d(3) on z = 0, linked in a line, with e off the row at (1, 0, 1).
struct Row {
  Waypoint* a;
  Waypoint* b;
  Waypoint* c;
  Waypoint* d;
  Waypoint* e;
};

TEST_F(WaypointTest, StraightLinesFollowLinksAndBreakAtAGap) {
  Row row{};
  Load([&](engine::Scene& s) {
    row.a = &MakeWaypoint(s, "a", {0, 0, 0});
    row.b = &MakeWaypoint(s, "b", {1, 0, 0});
    row.c = &MakeWaypoint(s, "c", {2, 0, 0});
    row.d = &MakeWaypoint(s, "d", {3, 0, 0});
    row.e = &MakeWaypoint(s, "e", {1, 0, 1});
    Link(*row.a, *row.b, Direction::Right);
    Link(*row.b, *row.c, Direction::Right);
    Link(*row.c, *row.d, Direction::Right);
    Link(*row.b, *row.e, Direction::Up);
  });
  // Each link was made once, yet the line holds from both ends, so the walk from d to a relies on
  // the left links that Link also set.
  EXPECT_TRUE(row.a->IsConnectedInStraightLine(row.d));
  EXPECT_TRUE(row.d->IsConnectedInStraightLine(row.a));
  EXPECT_EQ(row.a->GetDirectionToWaypointInStraightLine(*row.d), Direction::Right);
  EXPECT_EQ(row.d->GetDirectionToWaypointInStraightLine(*row.a), Direction::Left);
  EXPECT_EQ(row.e->GetDirectionToWaypointInStraightLine(*row.b), Direction::Down);
  // A waypoint is in line with itself, and its direction falls back to Up because there is no
  // offset to derive one from.
  EXPECT_TRUE(row.a->IsConnectedInStraightLine(row.a));
  EXPECT_EQ(row.a->GetDirectionToWaypointInStraightLine(*row.a), Direction::Up);
  EXPECT_FALSE(row.a->IsConnectedInStraightLine(nullptr));

  // Both halves of the link between b and c are cleared, because a walk from a uses the right link
  // and a walk from d the left one. Neither end gets across now, while c and d keep their own
  // link.
  row.b->waypointRight = nullptr;  // a gap in the middle of the line
  row.c->waypointLeft = nullptr;
  EXPECT_FALSE(row.a->IsConnectedInStraightLine(row.d));
  EXPECT_FALSE(row.d->IsConnectedInStraightLine(row.a));
  EXPECT_TRUE(row.c->IsConnectedInStraightLine(row.d));
}

TEST_F(WaypointTest, MisalignedWaypointsAreNotInLineAndOnlyTheDirectionQueryComplains) {
  // Only a and e are created here; b, c and d stay null.
  Row row{};
  Load([&](engine::Scene& s) {
    row.a = &MakeWaypoint(s, "a", {0, 0, 0});
    row.e = &MakeWaypoint(s, "e", {1, 0, 1});
  });
  engine::LogCapture log;
  EXPECT_FALSE(row.a->IsConnectedInStraightLine(row.e));
  // This has to come before the direction query, which writes the error expected below to the same
  // log.
  EXPECT_TRUE(log.entries().empty());
  // Up is also a valid answer for aligned waypoints, so the result alone does not reveal
  // misalignment; only the logged error does.
  EXPECT_EQ(row.a->GetDirectionToWaypointInStraightLine(*row.e), Direction::Up);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "The waypoints were not aligned. (0.00, 0.00, 0.00) (1.00, 0.00, 1.00)"));
}

TEST_F(WaypointTest, OffGridDistancesRoundHalfToEvenStepCounts) {
  // 2.5 units apart: two link steps are enough; 3.5 units: four are needed.
  Waypoint* a = nullptr;
  Waypoint* far = nullptr;
  Waypoint* farther = nullptr;
  Load([&](engine::Scene& s) {
    a = &MakeWaypoint(s, "a", {0, 0, 0});
    Waypoint& b = MakeWaypoint(s, "b", {1, 0, 0});
    Waypoint& c = MakeWaypoint(s, "c", {2, 0, 0});
    Waypoint& d = MakeWaypoint(s, "d", {3, 0, 0});
    far = &MakeWaypoint(s, "far", {2.5f, 0, 5});
    farther = &MakeWaypoint(s, "farther", {3.5f, 0, 6});
    Link(*a, b, Direction::Right);
    Link(b, c, Direction::Right);
    Link(c, d, Direction::Right);
  });
  // Neither moved waypoint has any links, so the answer comes from counting steps along the row
  // and not from reaching the target itself. For far, 2.5 rounds to 2, and a has two links to its
  // right (b, c). For farther, 3.5 rounds to 4, but the row ends at d after three; cutting 3.5
  // down to 3 would wrongly succeed.
  far->transform().SetPosition({2.5f, 0.0f, 0.0f});
  farther->transform().SetPosition({3.5f, 7.0f, 0.0f});  // the height plays no part
  EXPECT_TRUE(a->IsConnectedInStraightLine(far));
  EXPECT_FALSE(a->IsConnectedInStraightLine(farther));
}

TEST_F(WaypointTest, OccupancyKeepsTheFirstOccupantAndLetsTheDeadBeWalkedOver) {
  Waypoint* a = nullptr;
  Waypoint* b = nullptr;
  game::Player* hero = nullptr;
  game::BasicEnemy* enemy = nullptr;
  Load([&](engine::Scene& s) {
    a = &MakeWaypoint(s, "a", {0, 0, 0});
    b = &MakeWaypoint(s, "b", {1, 0, 0});
    hero = &MakeCharacter<game::Player>(s, "hero", *a, Class::Knight);
    enemy = &MakeCharacter<game::BasicEnemy>(s, "enemy", *b, Class::Thief);
  });
  engine::LogCapture log;
  // The hero already stands on a, so this call must leave the occupant alone and only log the
  // waypoint's name.
  a->SetCharacter(enemy);
  EXPECT_EQ(a->characterOnWaypoint, hero);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Trying to set a character on a waypoint with a character: a"));

  // The occupant itself may go to its own waypoint; another character is refused for as long as
  // the occupant lives.
  EXPECT_TRUE(a->CharacterCanGo(hero));
  EXPECT_FALSE(a->CharacterCanGo(enemy));
  hero->isDead = true;
  EXPECT_TRUE(a->CharacterCanGo(enemy));
  // The hero is revived so that the player queries below see a living occupant.
  hero->isDead = false;

  EXPECT_TRUE(a->HasAPlayerOnIt());
  EXPECT_EQ(a->GetPlayerOnIt(), hero);
  EXPECT_FALSE(a->HasOtherPlayerOnIt(hero));
  // The enemy stands on b, so the player queries must tell a player from an occupant of another
  // kind.
  EXPECT_FALSE(b->HasAPlayerOnIt());
  EXPECT_EQ(b->GetPlayerOnIt(), nullptr);
  EXPECT_FALSE(b->HasOtherPlayerOnIt(hero));

  a->RemoveCharacter(false);
  EXPECT_EQ(a->characterOnWaypoint, nullptr);
  EXPECT_TRUE(a->CharacterCanGo(enemy));
  // The same call that was refused above succeeds once the waypoint is empty.
  a->SetCharacter(enemy);
  EXPECT_EQ(a->characterOnWaypoint, enemy);
}

TEST_F(WaypointTest, TheModelsQuarterTurnComesFromTheNameAndTheGeneratorStaysSeededByTheLastWaypoint) {
  std::vector<Waypoint*> waypoints;
  const std::vector<std::string> names = {"alpha", "beta", "gamma", "delta", "alpha"};
  Load([&](engine::Scene& s) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      Waypoint& w = MakeWaypoint(s, names[i], {static_cast<float>(i), 0, 0});
      // The loop runs over the addresses of the four model fields, so each new object is stored in
      // the waypoint itself before its creation steps turn it.
      for (engine::GameObject** model : {&w.normal, &w.break1, &w.break2, &w.break3}) {
        *model = &s.CreateGameObject(names[i] + ".model", &w.transform());
      }
      waypoints.push_back(&w);
    }
  });
  // This draw must come before the loop, whose InitState calls overwrite the state that loading
  // left behind.
  const std::int32_t afterLast = engine::Random::Range(0, 1000000);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The expected turn is recomputed from the name alone: seed with its hash, draw once from 0 to
    // 4, and multiply by 90, so a draw of 3 gives 270 degrees. All four models share that turn.
    engine::Random::InitState(engine::Random::StableHash(names[i]));
    const float yaw = static_cast<float>(engine::Random::Range(0, 4)) * 90.0f;
    for (engine::GameObject* model :
         {waypoints[i]->normal, waypoints[i]->break1, waypoints[i]->break2, waypoints[i]->break3}) {
      EXPECT_LT(engine::Quaternions::Angle(model->transform().rotation(), engine::Quaternions::Yaw(yaw)), 0.01f)
          << names[i];
    }
    // In the last round the generator has been seeded with the last name and drawn from once, just
    // as loading should have left it, so the next draw must match the one saved before the loop.
    if (i + 1 == names.size()) {
      EXPECT_EQ(engine::Random::Range(0, 1000000), afterLast);
    }
  }
  // The first and last waypoints are both named alpha and stand at different positions, yet turn
  // alike.
  EXPECT_LT(engine::Quaternions::Angle(waypoints[0]->normal->transform().rotation(),
                                       waypoints[4]->normal->transform().rotation()),
            0.01f);
}

TEST_F(WaypointTest, ExactlyTheModelOfTheHitPointsShows) {
  Waypoint* w = nullptr;
  Load([&](engine::Scene& s) {
    w = &MakeWaypoint(s, "column", {0, 0, 0});
    for (engine::GameObject** model : {&w->normal, &w->break1, &w->break2, &w->break3}) {
      *model = &s.CreateGameObject("model", &w->transform());
    }
    // Set before the creation steps run, so the first check below sees break1 shown without any
    // call to UpdateVisuals by the test.
    w->hitPoints = 2;
  });
  // Damage runs downwards: 2 shows break1, 1 shows break2 and 0 shows break3. A value with no
  // model, such as 3, hides all four but still counts as breakable.
  const struct {
    std::int32_t hitPoints;
    bool normal, break1, break2, break3;
  } cases[] = {{Waypoint::kUnbreakable, true, false, false, false},
               {2, false, true, false, false},
               {1, false, false, true, false},
               {0, false, false, false, true},
               {3, false, false, false, false}};
  EXPECT_TRUE(w->break1->activeSelf());  // creation showed the authored state
  for (const auto& c : cases) {
    w->hitPoints = c.hitPoints;
    w->UpdateVisuals();
    EXPECT_EQ(w->normal->activeSelf(), c.normal) << c.hitPoints;
    EXPECT_EQ(w->break1->activeSelf(), c.break1) << c.hitPoints;
    EXPECT_EQ(w->break2->activeSelf(), c.break2) << c.hitPoints;
    EXPECT_EQ(w->break3->activeSelf(), c.break3) << c.hitPoints;
    EXPECT_EQ(w->IsBreakable(), c.hitPoints != Waypoint::kUnbreakable);
  }
}

TEST_F(WaypointTest, ConnectingLinksBothWaysAndIgnoresDirectionsOffTheBoard) {
  Waypoint* a = nullptr;
  Waypoint* b = nullptr;
  Load([&](engine::Scene& s) {
    a = &MakeWaypoint(s, "a", {0, 0, 0});
    b = &MakeWaypoint(s, "b", {0, 0, 1});
  });
  // The value 4 lies outside the four directions, so neither waypoint may be changed, not even on
  // one side.
  a->SetWaypointConnection(*b, static_cast<Direction>(4));
  EXPECT_EQ(a->waypointUp, nullptr);
  EXPECT_EQ(b->waypointDown, nullptr);
  // One call fills a's Up link and b's opposite Down link, and shows the connector line at both
  // ends.
  a->SetWaypointConnection(*b, Direction::Up);
  EXPECT_EQ(a->waypointUp, b);
  EXPECT_EQ(b->waypointDown, a);
  EXPECT_TRUE(a->waypointConnectors->IsLineShown(Direction::Up));
  EXPECT_TRUE(b->waypointConnectors->IsLineShown(Direction::Down));
  EXPECT_TRUE(a->IsNeighbour(b));
  EXPECT_TRUE(b->IsNeighbour(a));
  EXPECT_FALSE(a->IsNeighbour(nullptr));
  EXPECT_EQ(a->GetConnectedWaypoint(static_cast<Direction>(9)), b);  // anything else reads the Up link
}

}  // namespace
