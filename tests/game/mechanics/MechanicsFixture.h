// Small boards for the mechanics tests: waypoints with a centre marker and a slide arrow, built in code on
// top of the board tests' helpers, and frame stepping by game time.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/board/Waypoint.h"
#include "game/board/WaypointConnectors.h"
#include "game/content/MechanicsBuilder.h"
#include "game/turns/GameManager.h"
#include "tests/game/board/BoardFixture.h"

namespace mechanicstest {

using boardtest::Link;
using boardtest::MakeCharacter;
using boardtest::MakeTurnController;
using engine::Vector3;
using game::Character;
using game::Direction;
using game::GameManager;
using game::Waypoint;
using game::WaypointConnectors;

// A waypoint as the level template makes it, as far as the mechanics look at it: four hidden half-lines,
// a white centre marker and a hidden slide arrow.
inline Waypoint& MakeWaypoint(engine::Scene& scene, const std::string& name, const Vector3& at) {
  Waypoint& waypoint = boardtest::MakeWaypoint(scene, name, at);
  auto& connectors = *waypoint.GetComponent<WaypointConnectors>();
  engine::GameObject& center = scene.CreateGameObject(name + ".center", &waypoint.transform());
  center.transform().SetLocalPosition({0.0f, 0.02f, 0.0f});
  center.AddComponent<engine::SpriteRenderer>("marker.center", engine::Color{});
  connectors.center = &center;
  engine::GameObject& arrow = scene.CreateGameObject(name + ".arrow", &waypoint.transform(), false);
  arrow.AddComponent<engine::SpriteRenderer>("arrow", engine::Color{});
  connectors.moveDirection = &arrow;
  return waypoint;
}

inline bool LineShown(const Waypoint& waypoint, Direction dir) {
  return waypoint.GetComponent<WaypointConnectors>()->IsLineShown(dir);
}

class MechanicsTest : public boardtest::BoardTest {
 protected:
  // Frames of the headless step until `seconds` of game time have passed.
  void RunFor(float seconds) {
    const double end = engine::Time::timeAsDouble() + seconds;
    while (engine::Time::timeAsDouble() < end - 1e-6) {
      runtime->Frame();
    }
  }
  // Frames until `done` holds, at most `maxSeconds` of game time; false if it never did.
  template <class Predicate>
  bool RunUntil(Predicate done, float maxSeconds = 10.0f) {
    const double end = engine::Time::timeAsDouble() + maxSeconds;
    while (!done()) {
      if (engine::Time::timeAsDouble() >= end) {
        return false;
      }
      runtime->Frame();
    }
    return true;
  }
  static int Counter() { return GameManager::Instance->GetElementOrEnemyMoving(); }
};

}  // namespace mechanicstest
