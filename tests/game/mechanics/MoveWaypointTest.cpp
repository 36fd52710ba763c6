// Sliding waypoints: the counted slide, relinking where the block stops (and only its first links at home),
// what it carries, and the direction arrow.
#include <gtest/gtest.h>

#include "engine/math/Vector3Utils.h"
#include "game/characters/Player.h"
#include "game/mechanics/MoveWaypoint.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace mechanicstest {
namespace {

using game::MoveWaypoint;
using Class = Character::CharacterClass;

// Gives the tests one small board where the block's two stops have different neighbours. The
// pointers are null until BuildBoard has run, and `hero` stays null unless a hero was asked for.
class MoveWaypointTest : public MechanicsTest {
 protected:
  // c(0, 1) - m(1, 1)   d(2, 1)      m is linked only to c; d stands beside it unlinked.
  // a(0, 0)   gap(1, 0)  b(2, 0)     m slides down into the gap between a and b.
  void BuildBoard(bool withHero = false, std::int32_t bHitPoints = Waypoint::kUnbreakable) {
    Load([=, this](engine::Scene& s) {
      a = &MakeWaypoint(s, "a", {0, 0, 0});
      b = &MakeWaypoint(s, "b", {2, 0, 0});
      // With 0 the column counts as collapsed from the start, so the block arrives beside a hole.
      b->hitPoints = bHitPoints;
      c = &MakeWaypoint(s, "c", {0, 0, 1});
      m = &MakeWaypoint(s, "m", {1, 0, 1});
      d = &MakeWaypoint(s, "d", {2, 0, 1});
      Link(*a, *c, Direction::Up);
      // `m` and `d` are neighbours on the board but get no link here. That gap shows whether a
      // return home restores the first links or simply joins whatever lies beside the block.
      Link(*c, *m, Direction::Right);
      Link(*b, *d, Direction::Up);
      mover = &game::MechanicsBuilder::AddMover(*m, {1, 0, 0});
      if (withHero) {
        hero = &MakeCharacter<game::Player>(s, "hero", *m, Class::Knight);
      }
      MakeTurnController(s);
    });
  }
  // Both parts are needed: after Activate the block waits with `move` still false, and only the
  // counter, already at 1, shows that a slide is due.
  bool Arrived() const { return !mover->move && Counter() == 0; }

  Waypoint* a = nullptr;
  Waypoint* b = nullptr;
  Waypoint* c = nullptr;
  Waypoint* m = nullptr;
  Waypoint* d = nullptr;
  MoveWaypoint* mover = nullptr;
  game::Player* hero = nullptr;
};

// Follows one slide through its stages: counted at once, still at rest and linked at 0.2 seconds,
// moving and unlinked by 0.3, then linked to its new neighbours on arrival.
TEST_F(MoveWaypointTest, ASlideIsCountedFromActivationToArrivalAndLinksTheBlockWhereItStops) {
  BuildBoard();
  mover->Activate();
  EXPECT_EQ(Counter(), 1);  // at once, before the wait
  RunFor(0.2f);
  EXPECT_FALSE(mover->move);
  EXPECT_EQ(m->waypointLeft, c);  // still linked while waiting
  RunFor(0.1f);
  ASSERT_TRUE(mover->move);
  // Starting to move adds nothing: the activation was counted once and stays counted until the
  // block arrives.
  EXPECT_EQ(Counter(), 1);
  EXPECT_EQ(m->waypointLeft, nullptr);  // cut loose for the slide, on both sides
  EXPECT_EQ(c->waypointRight, nullptr);
  EXPECT_FALSE(LineShown(*c, Direction::Right));

  ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
  // An exact comparison, so the block has to end on its target and not merely near it.
  EXPECT_EQ(m->transform().position(), Vector3(1, 0, 0));
  EXPECT_EQ(m->waypointLeft, a);
  EXPECT_EQ(m->waypointRight, b);
  EXPECT_EQ(a->waypointRight, m);
  EXPECT_EQ(b->waypointLeft, m);
  // The block came from (1, 0, 1), and that place is now empty, so there is nothing above it to
  // link to.
  EXPECT_EQ(m->waypointUp, nullptr);
  for (auto [waypoint, dir] : {std::pair{a, Direction::Right}, std::pair{b, Direction::Left},
                               std::pair{m, Direction::Left}, std::pair{m, Direction::Right}}) {
    EXPECT_TRUE(LineShown(*waypoint, dir));
  }
  EXPECT_FALSE(LineShown(*m, Direction::Up));
  // The two ends are swapped on arrival, which is how the next Activate sends the block back
  // without being told a direction.
  EXPECT_EQ(mover->startPosition, Vector3(1, 0, 0));
  EXPECT_EQ(mover->endPosition, Vector3(1, 0, 1));
}

// Slides out and back. Away from home the block links to the neighbours it finds, `a` and `b`; at
// home it takes back only the link to `c`, though `d` is just as near.
TEST_F(MoveWaypointTest, BackHomeTheBlockRelinksOnlyTheDirectionsItHadAtTheStart) {
  BuildBoard();
  mover->Activate();
  ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
  mover->Activate();
  ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
  EXPECT_EQ(m->transform().position(), Vector3(1, 0, 1));
  EXPECT_EQ(m->waypointLeft, c);
  EXPECT_EQ(c->waypointRight, m);
  // d stands beside the block's home but was never linked to it.
  EXPECT_EQ(m->waypointRight, nullptr);
  EXPECT_EQ(d->waypointLeft, nullptr);
  EXPECT_FALSE(LineShown(*d, Direction::Left));
  // Nothing links to the gap it left.
  EXPECT_EQ(a->waypointRight, nullptr);
  EXPECT_EQ(b->waypointLeft, nullptr);
}

// `b` has 0 hit points here. The block still links to `a` on its left, but the right side stays
// without link and line.
TEST_F(MoveWaypointTest, ABlockStoppingBesideACollapsedColumnDoesNotLinkToIt) {
  BuildBoard(false, 0);
  mover->Activate();
  ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
  EXPECT_EQ(m->waypointLeft, a);
  EXPECT_EQ(m->waypointRight, nullptr);
  EXPECT_EQ(b->waypointLeft, nullptr);
  EXPECT_FALSE(LineShown(*m, Direction::Right));
}

TEST_F(MoveWaypointTest, ACarriedHeroKeepsHisWaypointRidesWithTheBlockAndTheCameraFollows) {
  BuildBoard(true);
  runtime->Frame();  // start steps: the controller highlights the selected hero
  ASSERT_TRUE(hero->highlighted);
  mover->Activate();
  // 0.3 seconds take the block past its wait and into the slide.
  RunFor(0.3f);
  ASSERT_TRUE(mover->move);
  // `move` is tested before the frame and the positions after it, so the frame in which the block
  // arrives is checked too.
  while (mover->move) {
    runtime->Frame();
    EXPECT_EQ(hero->transform().position().x, m->transform().position().x);
    EXPECT_EQ(hero->transform().position().z, m->transform().position().z);
    EXPECT_EQ(hero->currentWaypoint, m);
    EXPECT_EQ(GameManager::Instance->GetLastCameraPosition(), m->transform().position());
  }
  EXPECT_EQ(m->characterOnWaypoint, hero);
  EXPECT_EQ(hero->currentWaypoint, m);
  EXPECT_TRUE(engine::Vector3Utils::Equal(hero->transform().position(), Vector3(1, 0, 0)));
}

// Each activation counts for itself, so the counter reads 2 during the first slide. The second one
// is carried out after it: (1, 0, 1) to (1, 0, 0) and back to (1, 0, 1), where the link to `c`
// returns.
TEST_F(MoveWaypointTest, AnActivationDuringASlideSendsTheBlockBackAfterItAndTheCounterReturnsToZero) {
  BuildBoard();
  mover->Activate();
  RunFor(0.3f);
  ASSERT_TRUE(mover->move);
  mover->Activate();
  EXPECT_EQ(Counter(), 2);
  // The wait is on the counter, because `move` alone could be false between the two slides.
  ASSERT_TRUE(RunUntil([&] { return Counter() == 0; }));
  EXPECT_FALSE(mover->move);
  EXPECT_EQ(m->transform().position(), Vector3(1, 0, 1));
  EXPECT_EQ(m->waypointLeft, c);
}

TEST_F(MoveWaypointTest, TheArrowStaysHiddenUntilColouredAndPointsAlongTheNextSlide) {
  BuildBoard();
  auto& arrow = *m->GetComponent<WaypointConnectors>()->moveDirection;
  const Vector3 center = m->GetComponent<WaypointConnectors>()->center->transform().position();
  EXPECT_FALSE(arrow.activeSelf());
  EXPECT_EQ(mover->coloredSprite,
            m->GetComponent<WaypointConnectors>()->center->GetComponent<engine::SpriteRenderer>());
  const engine::Color red{1, 0, 0, 1};
  // Colouring the arrow is also what makes it visible; until then it stays inactive.
  mover->SetMoveDirectionSpriteColor(red);
  EXPECT_TRUE(arrow.activeSelf());
  EXPECT_EQ(arrow.GetComponent<engine::SpriteRenderer>()->color, red);

  // Toward (1, 0, 0): 0.15 below the centre marker, flat, pointing down the board.
  EXPECT_TRUE(engine::Vector3Utils::Equal(arrow.transform().position(), center + Vector3(0, 0, -0.15f)));
  // The slide from (1, 0, 1) to (1, 0, 0) has the direction (0, 0, -1); the arrow looks that way
  // and is shifted 0.15 along it.
  EXPECT_TRUE(engine::Vector3Utils::Equal(arrow.transform().forward(), Vector3(0, 0, -1)));
  mover->Activate();
  ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
  // The centre marker is read again because it travelled with the block. The next slide leads back
  // up the board, so the offset changes from -0.15 to +0.15 in z.
  const Vector3 movedCenter = m->GetComponent<WaypointConnectors>()->center->transform().position();
  EXPECT_TRUE(engine::Vector3Utils::Equal(arrow.transform().position(), movedCenter + Vector3(0, 0, 0.15f)));
  EXPECT_TRUE(engine::Vector3Utils::Equal(arrow.transform().forward(), Vector3(0, 0, 1)));
}

}  // namespace
}  // namespace mechanicstest
