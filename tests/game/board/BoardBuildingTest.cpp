// The position lookup, rebuilding links from positions, cutting a waypoint loose, moving it with its
// occupant, and the connector lines that show every link (mirrored into a floor switch's set).
#include <gtest/gtest.h>

#include "game/board/DirectionUtils.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using boardtest::Link;
using boardtest::MakeCharacter;
using boardtest::MakeTurnController;
using boardtest::MakeWaypoint;
using game::Direction;
using game::GameManager;
using game::Waypoint;
using game::WaypointConnectors;
using Class = game::Character::CharacterClass;

// Builds small boards in memory and checks how waypoints are found, linked, cut loose and moved.
// Each test hands Load a builder that creates the waypoints and a turn controller; Load runs the
// creation steps, and only then does the test act and check. Each end of a link keeps its own
// pointer and its own half-line, so the checks look at both ends. The scene owns the objects, so
// the raw pointers captured by a builder hold only while the fixture's runtime is alive. This
// array is in checking order, not in the numeric order of Direction, so index 1 is Down and not
// Right.
constexpr Direction kAll[] = {Direction::Up, Direction::Down, Direction::Right, Direction::Left};

class BoardBuildingTest : public boardtest::BoardTest {};

TEST_F(BoardBuildingTest, LookupUsesTheGameEqualitySkipsInactiveWaypointsAndPrefersTheEarlierOne) {
  Waypoint* first = nullptr;
  Waypoint* second = nullptr;
  Waypoint* hidden = nullptr;
  Waypoint* behindHidden = nullptr;
  GameManager* controller = nullptr;
  Load([&](engine::Scene& s) {
    // Both stand at the same position, so only their order can decide which one the lookup
    // returns. That is why first has to be created before second.
    first = &MakeWaypoint(s, "first", {0, 0, 0});
    second = &MakeWaypoint(s, "second", {0, 0, 0});
    hidden = &MakeWaypoint(s, "hidden", {5, 0, 5}, false);
    behindHidden = &MakeWaypoint(s, "behindHidden", {5, 0, 5});
    controller = &MakeTurnController(s);
  });
  // These two offsets bracket the tolerance of the position comparison: 0.000005 still counts as
  // the same place, 0.0001 no longer does.
  EXPECT_EQ(controller->GetWaypointAtPos({0.000005f, 0.0f, 0.0f}), first);
  EXPECT_EQ(controller->GetWaypointAtPos({0.0001f, 0.0f, 0.0f}), nullptr);
  EXPECT_EQ(controller->GetWaypointAtPos({0.0f, 0.5f, 0.0f}), nullptr);  // heights are part of a position
  // hidden was created earlier at this position but is inactive, so the lookup has to go on past
  // it instead of stopping with no result.
  EXPECT_EQ(controller->GetWaypointAtPos({5, 0, 5}), behindHidden);
  // A waypoint switched off after the scene started is skipped too; switched on again it is found first.
  first->gameObject().SetActive(false);
  EXPECT_EQ(controller->GetWaypointAtPos({0, 0, 0}), second);
  first->gameObject().SetActive(true);
  EXPECT_EQ(controller->GetWaypointAtPos({0, 0, 0}), first);
  (void)hidden;
}

TEST_F(BoardBuildingTest, ConnectLinksEveryNeighbourOneUnitAwayAtTheSameHeight) {
  Waypoint* middle = nullptr;
  Waypoint* left = nullptr;
  Waypoint* right = nullptr;
  Waypoint* up = nullptr;
  Waypoint* higherDown = nullptr;
  Waypoint* twoAway = nullptr;
  GameManager* controller = nullptr;
  Load([&](engine::Scene& s) {
    middle = &MakeWaypoint(s, "middle", {0, 0, 0});
    left = &MakeWaypoint(s, "left", {-1, 0, 0});
    right = &MakeWaypoint(s, "right", {1, 0, 0});
    up = &MakeWaypoint(s, "up", {0, 0, 1});
    // In line with the Down neighbour's place on x and z but one unit higher, so it must stay
    // unlinked. This is why middle's Down side is expected to be null.
    higherDown = &MakeWaypoint(s, "higherDown", {0, 1, -1});
    // Two units from middle but only one from up. Connect links just the waypoint it is given, so
    // up and twoAway stay unlinked even though they are neighbours of each other.
    twoAway = &MakeWaypoint(s, "twoAway", {0, 0, 2});
    controller = &MakeTurnController(s);
  });
  controller->Connect(*middle);
  EXPECT_EQ(middle->waypointLeft, left);
  EXPECT_EQ(middle->waypointRight, right);
  EXPECT_EQ(middle->waypointUp, up);
  EXPECT_EQ(middle->waypointDown, nullptr);
  EXPECT_EQ(left->waypointRight, middle);
  EXPECT_EQ(right->waypointLeft, middle);
  EXPECT_EQ(up->waypointDown, middle);
  EXPECT_EQ(twoAway->waypointDown, nullptr);
  // Six half-lines: three on the middle waypoint and one on each neighbour toward it.
  int shown = 0;
  // Going through all 24 half-lines, four on each of six waypoints, also catches a stray line on
  // higherDown or twoAway that checks on single links would miss.
  for (Waypoint* w : {middle, left, right, up, higherDown, twoAway}) {
    for (Direction dir : kAll) {
      shown += w->waypointConnectors->IsLineShown(dir) ? 1 : 0;
    }
  }
  EXPECT_EQ(shown, 6);
  EXPECT_TRUE(left->waypointConnectors->IsLineShown(Direction::Right));
  EXPECT_TRUE(middle->waypointConnectors->IsLineShown(Direction::Up));
}

TEST_F(BoardBuildingTest, ConnectHonoursItsIgnoreFlagsAndNeverLinksACollapsedColumn) {
  Waypoint* middle = nullptr;
  Waypoint* left = nullptr;
  Waypoint* right = nullptr;
  Waypoint* up = nullptr;
  Waypoint* down = nullptr;
  GameManager* controller = nullptr;
  Load([&](engine::Scene& s) {
    middle = &MakeWaypoint(s, "middle", {0, 0, 0});
    left = &MakeWaypoint(s, "left", {-1, 0, 0});
    right = &MakeWaypoint(s, "right", {1, 0, 0});
    up = &MakeWaypoint(s, "up", {0, 0, 1});
    down = &MakeWaypoint(s, "down", {0, 0, -1});
    controller = &MakeTurnController(s);
  });
  // Zero hit points mark the column as collapsed. Connect is not told to ignore the Right side
  // below, so this value alone must keep the link from being made.
  right->hitPoints = 0;
  // The two true flags leave out Down and Left, although a neighbour stands one unit away on both
  // sides. Up is neither ignored nor collapsed and is the only link made.
  controller->Connect(*middle, false, true, false, true);
  EXPECT_EQ(middle->waypointUp, up);
  EXPECT_EQ(middle->waypointDown, nullptr);
  EXPECT_EQ(middle->waypointLeft, nullptr);
  EXPECT_EQ(left->waypointRight, nullptr);
  EXPECT_EQ(middle->waypointRight, nullptr);
  EXPECT_EQ(right->waypointLeft, nullptr);
  // The half-lines on the neighbours are checked as well, since a line shown without its link
  // would display a path that does not exist.
  EXPECT_FALSE(left->waypointConnectors->IsLineShown(Direction::Right));
  EXPECT_FALSE(right->waypointConnectors->IsLineShown(Direction::Left));
  (void)down;
}

TEST_F(BoardBuildingTest, ConnectOverwritesTheNeighboursFacingSideWhateverItHeld) {
  Waypoint* a = nullptr;
  Waypoint* b = nullptr;
  Waypoint* stale = nullptr;
  GameManager* controller = nullptr;
  Load([&](engine::Scene& s) {
    a = &MakeWaypoint(s, "a", {0, 0, 0});
    b = &MakeWaypoint(s, "b", {1, 0, 0});
    stale = &MakeWaypoint(s, "stale", {7, 0, 7});
    controller = &MakeTurnController(s);
  });
  b->waypointLeft = stale;  // left over from where b stood before
  controller->Connect(*a);
  // Connect writes a into b's Left side without asking whether it is taken. If it kept the stale
  // value, a would lead to b while b led back to a waypoint at (7, 0, 7).
  EXPECT_EQ(b->waypointLeft, a);
  EXPECT_EQ(a->waypointRight, b);
}

TEST_F(BoardBuildingTest, ConnectLinksTwoWaypointsAtOnePlaceInListOrder) {
  Waypoint* middle = nullptr;
  Waypoint* first = nullptr;
  Waypoint* last = nullptr;
  Waypoint* right = nullptr;
  GameManager* controller = nullptr;
  Load([&](engine::Scene& s) {
    first = &MakeWaypoint(s, "first", {5, 0, 5});  // slides above the middle below
    right = &MakeWaypoint(s, "right", {1, 0, 0});
    middle = &MakeWaypoint(s, "middle", {0, 0, 0});
    last = &MakeWaypoint(s, "last", {0, 0, 1});
    controller = &MakeTurnController(s);
  });
  // Moved only after loading, so that first and last now share (0, 0, 1), both one unit up from
  // middle.
  first->transform().SetPosition({0, 0, 1});
  // Connect does not stop at the first match: middle's Up side is set to first and then
  // overwritten with last. GetWaypointAtPos does the reverse and returns the earlier of two
  // waypoints at one place.
  controller->Connect(*middle);
  // Both learn of the middle; the later one in the list keeps the middle's own link.
  EXPECT_EQ(middle->waypointUp, last);
  EXPECT_EQ(first->waypointDown, middle);
  EXPECT_EQ(last->waypointDown, middle);
  EXPECT_EQ(middle->waypointRight, right);
  EXPECT_EQ(middle->waypointDown, nullptr);
}

TEST_F(BoardBuildingTest, DisconnectCutsAllFourSidesOnBothEndsAndHidesEveryHalfLine) {
  Waypoint* centre = nullptr;
  Waypoint* around[4] = {};
  Waypoint* extra = nullptr;
  Load([&](engine::Scene& s) {
    centre = &MakeWaypoint(s, "centre", {0, 0, 0});
    // Each neighbour stands one unit from the centre in the direction kAll[i], so around[0] is the
    // Up neighbour at (0, 0, 1).
    for (int i = 0; i < 4; ++i) {
      const Direction dir = kAll[i];
      const engine::Vector3 at = game::DirectionUtils::GetDirectionVector(dir);
      around[i] = &MakeWaypoint(s, std::string("n").append(std::to_string(i)), at);
      Link(*centre, *around[i], dir);
    }
    // A link that has nothing to do with the centre survives.
    extra = &MakeWaypoint(s, "extra", {1, 0, 1});
    // extra at (1, 0, 1) is one step to the right of around[0], so this link touches the centre on
    // neither end.
    Link(*around[0], *extra, Direction::Right);
    MakeTurnController(s);
  });
  centre->Disconnect();
  for (int i = 0; i < 4; ++i) {
    const Direction dir = kAll[i];
    // A neighbour's half-line toward the centre lies on its opposite side: the Up neighbour shows
    // its Down line.
    const Direction back = game::DirectionUtils::GetOppositeDirection(dir);
    EXPECT_EQ(centre->GetConnectedWaypoint(dir), nullptr);
    EXPECT_FALSE(around[i]->IsNeighbour(centre));
    EXPECT_FALSE(centre->waypointConnectors->IsLineShown(dir));
    EXPECT_FALSE(around[i]->waypointConnectors->IsLineShown(back));
  }
  EXPECT_EQ(around[0]->waypointRight, extra);
  EXPECT_TRUE(around[0]->waypointConnectors->IsLineShown(Direction::Right));
}

TEST_F(BoardBuildingTest, AFloorSwitchsLinesAlwaysMirrorTheWaypointUnderIt) {
  Waypoint* a = nullptr;
  Waypoint* b = nullptr;
  Waypoint* c = nullptr;
  WaypointConnectors* mirror = nullptr;
  GameManager* controller = nullptr;
  Load([&](engine::Scene& s) {
    a = &MakeWaypoint(s, "a", {0, 0, 0});
    b = &MakeWaypoint(s, "b", {1, 0, 0});
    c = &MakeWaypoint(s, "c", {0, 0, 1});
    // The set inside the switch plate standing on a.
    engine::GameObject& plate = s.CreateGameObject("plate");
    mirror = &plate.AddComponent<WaypointConnectors>();
    // The addresses of the four fields are looped over so that each gets its own line object. The
    // lines start inactive, so a line shown later can only come from mirroring.
    for (engine::GameObject** line : {&mirror->lineUp, &mirror->lineDown, &mirror->lineRight, &mirror->lineLeft}) {
      *line = &s.CreateGameObject("plate.line", &plate.transform(), false);
    }
    // The tie is set on a's connector set and points to the plate's set. The plate has no waypoint
    // of its own, so its lines change only through a.
    a->GetComponent<WaypointConnectors>()->relatedConnector = mirror;
    controller = &MakeTurnController(s);
  });
  // Compares all four sides, so a line that changes in one set when it should not is caught along
  // with one that fails to follow.
  auto mirrored = [&] {
    for (Direction dir : kAll) {
      if (mirror->IsLineShown(dir) != a->waypointConnectors->IsLineShown(dir)) {
        return false;
      }
    }
    return true;
  };
  controller->Connect(*a);
  // Checked directly as well, because mirrored() would also hold if both sets showed nothing.
  EXPECT_TRUE(mirror->IsLineShown(Direction::Right));
  EXPECT_TRUE(mirror->IsLineShown(Direction::Up));
  EXPECT_TRUE(mirrored());
  // b cutting itself loose hides a's Right line through a's own set, and the mirror follows.
  b->Disconnect();
  EXPECT_FALSE(mirror->IsLineShown(Direction::Right));
  EXPECT_TRUE(mirrored());
  // With b gone, the Up link to c is the last one left on a, so this covers the case where a
  // itself is cut loose.
  a->Disconnect();
  EXPECT_FALSE(mirror->IsLineShown(Direction::Up));
  EXPECT_TRUE(mirrored());
  (void)c;
}

TEST_F(BoardBuildingTest, MovingAWaypointCarriesItsOccupantAndLeavesTheLinksAlone) {
  Waypoint* a = nullptr;
  Waypoint* b = nullptr;
  game::BasicEnemy* enemy = nullptr;
  Load([&](engine::Scene& s) {
    a = &MakeWaypoint(s, "a", {0, 0, 0});
    b = &MakeWaypoint(s, "b", {1, 0, 0});
    Link(*a, *b, Direction::Right);
    // MakeCharacter also records the enemy as the occupant of b, which is how the moves below can
    // find it.
    enemy = &MakeCharacter<game::BasicEnemy>(s, "enemy", *b, Class::Wizard);
    MakeTurnController(s);
  });
  // At x = 1.5 b is no longer one unit from a, yet the link must stay: moving a waypoint does not
  // rebuild links, which is left to Connect and Disconnect.
  b->UpdateWaypointPos({1.5f, 0.0f, 0.0f}, false);
  EXPECT_EQ(b->transform().position(), engine::Vector3(1.5f, 0.0f, 0.0f));
  EXPECT_EQ(enemy->transform().position(), engine::Vector3(1.5f, 0.0f, 0.0f));
  EXPECT_EQ(enemy->currentWaypoint, b);
  EXPECT_EQ(a->waypointRight, b);
  // The same move with the flag set: the occupant must end up on its waypoint with either value.
  b->UpdateWaypointPos({2.0f, 0.0f, 0.0f}, true);
  EXPECT_EQ(enemy->transform().position(), engine::Vector3(2.0f, 0.0f, 0.0f));
}

}  // namespace
