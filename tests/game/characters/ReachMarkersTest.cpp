// The reach of a thief or a wizard enemy: marks on the two tiles ahead of it (the near one alone when a
// character stands there), while the pointer rests on it or all the time on a level that brings such an
// enemy in; never for a knight.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "game/characters/ReachMarkers.h"
#include "tests/game/turns/TurnScenario.h"

namespace {

using engine::Vector3;
using game::ReachMarkers;

class ReachMarkersTest : public turntest::TurnScenario {};

// A row of five tiles and one above its end: the hero at `heroAt` on the row, a thief at the row's end and
// a knight above it, both facing along the row toward the hero.
std::string Level(int heroAt, bool introducesTheThief) {
  return std::string(R"({
  "title": "Reach",
  "waypoints": [{"id": "a", "at": [0, 0, 0]}, {"id": "b", "at": [1, 0, 0]}, {"id": "c", "at": [2, 0, 0]},
                {"id": "d", "at": [3, 0, 0]}, {"id": "e", "at": [4, 0, 0]}, {"id": "f", "at": [4, 0, 1]},
                {"id": "g", "at": [0, 0, 1], "goal": true}],
  "links": "adjacent",
  "heroes": [{"class": "Knight", "at": ")") +
         std::string(1, static_cast<char>('a' + heroAt)) + R"(", "facing": "Right"}],
  "enemies": [{"class": "Thief", "at": "e", "facing": "Left", "behavior": "DontMove"},
              {"class": "Knight", "at": "f", "facing": "Left", "behavior": "DontMove"}])" +
         (introducesTheThief ? R"(, "newCharacter": {"isPlayer": false, "class": "Thief"})" : "") + "}";
}

TEST_F(ReachMarkersTest, ALongRangeEnemyShowsTheTwoTilesItReaches) {
  const struct {
    const char* what;
    int heroAt;
    bool introduces;
    bool pointAtThief;
    std::optional<float> nearX;  // the marks' x on the row, none when hidden
    std::optional<float> farX;
  } cases[] = {
      {"the level that brings the thief in", 0, true, false, 3.0f, 2.0f},
      {"pointing at the thief", 0, false, true, 3.0f, 2.0f},
      {"neither", 0, false, false, std::nullopt, std::nullopt},
      {"a hero on the near tile stops the dagger there", 3, true, false, 3.0f, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    engine::Input::SetMousePosition(engine::Vector2(-1000.0f));
    Start(Level(c.heroAt, c.introduces));
    ASSERT_NE(ReachMarkers::Instance, nullptr);
    if (c.pointAtThief) {
      const Vector3 seen = engine::Camera::main()->WorldToScreenPoint(Vector3(4.0f, 0.0f, 0.0f));
      engine::Input::SetMousePosition(engine::Vector2(seen.x, seen.y));
    }
    Frame();
    const struct {
      bool far;
      std::optional<float> x;
    } marks[] = {{false, c.nearX}, {true, c.farX}};
    for (const auto& m : marks) {
      const engine::GameObject* mark = ReachMarkers::Instance->MarkOf(0, m.far);
      ASSERT_NE(mark, nullptr);
      EXPECT_EQ(mark->activeSelf(), m.x.has_value()) << (m.far ? "far" : "near");
      if (m.x) {
        EXPECT_NEAR(mark->transform().position().x, *m.x, 1e-4f);
        EXPECT_NEAR(mark->transform().position().z, 0.0f, 1e-4f);
      }
      EXPECT_FALSE(ReachMarkers::Instance->MarkOf(1, m.far)->activeSelf()) << "a knight strikes next door only";
    }
  }
  engine::Input::SetMousePosition(engine::Vector2(0.0f));
}

}  // namespace
