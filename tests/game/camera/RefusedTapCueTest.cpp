// A tap that does nothing shows its mark on the tapped tile for a moment; a tap that starts anything, or
// lands on a character, off the board or on the hero's own tile, shows none.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "game/camera/RefusedTapCue.h"
#include "tests/game/turns/TurnScenario.h"

namespace {

using engine::Vector3;
using game::RefusedTapCue;

class RefusedTapCueTest : public turntest::TurnScenario {};

// A knight at the corner of a row of three with a square above its middle; a thief alone on a tile off to
// the side. The square above the middle is diagonal to the knight: neither linked nor in line.
constexpr char kLevel[] = R"({
  "title": "Taps",
  "waypoints": [{"id": "a", "at": [0, 0, 0]}, {"id": "b", "at": [1, 0, 0]}, {"id": "c", "at": [2, 0, 0]},
                {"id": "d", "at": [1, 0, 1]}, {"id": "e", "at": [4, 0, 2], "goal": true}],
  "links": "adjacent",
  "heroes": [{"class": "Knight", "at": "a", "facing": "Right"}],
  "enemies": [{"class": "Thief", "at": "e", "facing": "Down", "behavior": "DontMove"}]
})";

TEST_F(RefusedTapCueTest, OnlyATapThatDoesNothingShowsTheMarkOnItsTile) {
  const struct {
    const char* what;
    Vector3 tap;
    std::optional<Vector3> mark;
  } cases[] = {
      {"a tile neither linked nor in line", {1, 0, 1}, Vector3(1, 0.05f, 1)},
      {"a step to a neighbour", {1, 0, 0}, std::nullopt},
      {"a walk along a line", {2, 0, 0}, std::nullopt},
      {"a tile with an enemy", {4, 0, 2}, std::nullopt},
      {"the hero's own tile", {0, 0, 0}, std::nullopt},
      {"off the board", {3, 0, 3}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    Start(kLevel);
    ASSERT_NE(RefusedTapCue::Instance, nullptr);
    Tap(c.tap.x, c.tap.z);
    Frame();
    EXPECT_EQ(RefusedTapCue::Instance->IsShowing(), c.mark.has_value());
    if (c.mark) {
      const Vector3 at = RefusedTapCue::Instance->mark()->transform().position();
      EXPECT_NEAR(at.x, c.mark->x, 1e-4f);
      EXPECT_NEAR(at.y, c.mark->y, 1e-4f);
      EXPECT_NEAR(at.z, c.mark->z, 1e-4f);
      EXPECT_EQ(hero().currentWaypoint, At(0, 0)) << "the hero stays";
      RunSeconds(RefusedTapCue::kDuration + 0.05);
      EXPECT_FALSE(RefusedTapCue::Instance->IsShowing()) << "the mark is only a moment";
    }
  }
}

}  // namespace
