// Small boards built in code for the board and turn-controller tests: waypoints with their connector
// lines, characters standing on them, and a turn controller that collects them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/board/Waypoint.h"
#include "game/board/WaypointConnectors.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/Player.h"
#include "game/turns/GameManager.h"

namespace boardtest {

using game::Character;
using game::Direction;
using game::Waypoint;

// A waypoint object with a connector set whose four lines start hidden, as the content templates make them.
inline Waypoint& MakeWaypoint(engine::Scene& scene, const std::string& name, const engine::Vector3& at,
                              bool active = true) {
  engine::GameObject& object = scene.CreateGameObject(name, nullptr, active);
  object.SetTag("Waypoint");
  object.transform().SetPosition(at);
  Waypoint& waypoint = object.AddComponent<Waypoint>();
  auto& connectors = object.AddComponent<game::WaypointConnectors>();
  auto line = [&](const char* lineName) {
    return &scene.CreateGameObject(std::string(name) + "." + lineName, &object.transform(), false);
  };
  connectors.lineUp = line("lineUp");
  connectors.lineDown = line("lineDown");
  connectors.lineRight = line("lineRight");
  connectors.lineLeft = line("lineLeft");
  return waypoint;
}

// Links two waypoints the way a level authors it: both sides and both half-lines.
inline void Link(Waypoint& from, Waypoint& to, Direction dir) {
  const Direction back = static_cast<Direction>((static_cast<int>(dir) + 2) % 4);
  *from.LinkSlot(dir) = &to;
  *to.LinkSlot(back) = &from;
  from.GetComponent<game::WaypointConnectors>()->Line(dir)->SetActive(true);
  to.GetComponent<game::WaypointConnectors>()->Line(back)->SetActive(true);
}

template <class T>
T& MakeCharacter(engine::Scene& scene, const std::string& name, Waypoint& start, Character::CharacterClass cls,
                 Direction facing = Direction::Up) {
  engine::GameObject& object = scene.CreateGameObject(name);
  object.SetTag(std::is_same_v<T, game::Player> ? "Player" : "Enemy");
  object.transform().SetPosition(start.transform().position());
  T& character = object.AddComponent<T>();
  character.characterClass = cls;
  character.startWaypoint = &start;
  character.startDirection = facing;
  if constexpr (std::is_same_v<T, game::Player>) {
    character.behavior = game::Behavior::PlayedByHuman;
  }
  start.characterOnWaypoint = &character;
  return character;
}

inline game::GameManager& MakeTurnController(engine::Scene& scene) {
  return scene.CreateGameObject("GameManager").AddComponent<game::GameManager>();
}

// A runtime whose scene 1 is filled by the test's builder; loading it runs every creation step.
class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::GameManager::GameSpeedMultiplier = 1.0f;
    game::GameManager::DoLevelIntro = false;
  }
  void TearDown() override { runtime.reset(); }

  // Builds scene `index` (0 = the main menu) with `build`, then runs its creation steps.
  engine::Scene& Load(const std::function<void(engine::Scene&)>& build, int index = 1, int sceneCount = 3) {
    runtime->scenes().Configure(sceneCount, [build](int, engine::Scene& scene) {
      build(scene);
      return true;
    });
    runtime->scenes().LoadScene(index);
    return runtime->scenes().activeScene();
  }

  std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
};

}  // namespace boardtest
