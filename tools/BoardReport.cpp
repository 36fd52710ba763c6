// Board report.
#include "tools/BoardReport.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/Camera.h"
#include "game/board/Waypoint.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/Player.h"
#include "game/content/ContentNames.h"
#include "game/mechanics/Switch.h"
#include "game/turns/GameManager.h"

namespace tools {
namespace {
// Works in double: 1.23456 is scaled to 1234.56, rounded to 1235 and scaled back to 1.235.
// std::round takes halves away from zero, so values on either side of zero round alike.
double Round3(float value) {
  const double rounded = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
  // A small negative such as -0.0004 rounds to -0.0, which compares equal to 0.0, so this test
  // catches it and returns positive zero.
  return rounded == 0.0 ? 0.0 : rounded;  // no "-0" in the report
}

// Holds the fields that heroes and enemies share. Build then adds "dead" to both and "behavior" to
// enemies; the JSON type keeps keys in the order they are inserted, so these come first in each
// entry.
BoardReport::Json CharacterEntry(const game::Character& character) {
  const engine::Vector3 p = character.transform().position();
  BoardReport::Json entry;
  entry["class"] = game::ContentNames::ClassName(character.characterClass);
  entry["at"] = BoardReport::Position(p.x, p.y, p.z);
  entry["facing"] = game::ContentNames::DirectionName(character.currentDirection);
  return entry;
}
}  // namespace

BoardReport::Json BoardReport::Position(float x, float y, float z) {
  return Json::array({Round3(x), Round3(y), Round3(z)});
}

BoardReport::Json BoardReport::BoardPoint(float x, float z) { return Json::array({Round3(x), Round3(z)}); }

// The vectors hold borrowed pointers into the scene, used only during this call, while the
// returned JSON holds copies and may outlive the scene.
BoardReport::Json BoardReport::Build(const engine::Scene& scene, const Outcome& outcome,
                                     const std::vector<engine::LogEntry>& log, const engine::Camera* screenCamera) {
  std::vector<game::Player*> heroes;
  std::vector<game::BasicEnemy*> enemies;
  std::vector<game::Waypoint*> waypoints;
  scene.FindObjectsOfType(heroes, true);
  scene.FindObjectsOfType(enemies, true);
  scene.FindObjectsOfType(waypoints, true);
  const game::Player* selected =
      game::GameManager::Instance != nullptr ? game::GameManager::Instance->GetPlayer() : nullptr;

  Json report;
  report["result"] = outcome.result;
  report["taps"] = outcome.taps;
  report["frames"] = outcome.frames;
  // Set before the loop so that the key keeps its place in the report and stays null when there is
  // no game manager, no selected player, or none of the listed heroes is that player.
  report["selected"] = nullptr;
  Json heroList = Json::array();
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    Json entry = CharacterEntry(*heroes[i]);
    entry["dead"] = heroes[i]->IsDead();
    heroList.push_back(std::move(entry));
    // Compares the objects themselves, not their class or place, so two alike heroes are told
    // apart. The value is the hero's index in the "heroes" array, counted from 0.
    if (heroes[i] == selected) {
      report["selected"] = i;
    }
  }
  report["heroes"] = std::move(heroList);
  Json enemyList = Json::array();
  for (const game::BasicEnemy* enemy : enemies) {
    Json entry = CharacterEntry(*enemy);
    entry["behavior"] = game::ContentNames::BehaviorName(enemy->behavior);
    entry["dead"] = enemy->IsDead();
    enemyList.push_back(std::move(entry));
  }
  report["enemies"] = std::move(enemyList);
  Json waypointList = Json::array();
  for (const game::Waypoint* waypoint : waypoints) {
    const engine::Vector3 p = waypoint->transform().position();
    Json entry;
    entry["id"] = waypoint->gameObject().name();
    entry["at"] = Position(p.x, p.y, p.z);
    entry["hitPoints"] = waypoint->hitPoints;
    // The waypoints it is linked to now, by direction (a slid block or a collapsed column changes them).
    Json links = Json::object();
    // The fixed order of directions keeps the keys in the same order from run to run. A direction
    // without a neighbour gets no key at all, so a waypoint with no links has an empty object.
    for (const game::Direction direction :
         {game::Direction::Up, game::Direction::Right, game::Direction::Down, game::Direction::Left}) {
      if (const game::Waypoint* other = waypoint->GetConnectedWaypoint(direction); other != nullptr) {
        links[std::string(game::ContentNames::DirectionName(direction))] = other->gameObject().name();
      }
    }
    entry["links"] = std::move(links);
    if (screenCamera != nullptr) {
      const engine::Vector3 pixel = screenCamera->WorldToScreenPoint(p);
      // The projected z tells whether the point lies in front of the camera; at zero or below, the
      // pixel would mean nothing and null is written. Without a camera the "screen" key is absent,
      // which is different from null.
      entry["screen"] = pixel.z > 0.0f ? Json::array({Round3(pixel.x), Round3(pixel.y)}) : Json(nullptr);
    }
    waypointList.push_back(std::move(entry));
  }
  report["waypoints"] = std::move(waypointList);
  std::vector<game::Switch*> switches;
  scene.FindObjectsOfType(switches, true);
  Json switchList = Json::array();
  for (const game::Switch* entry : switches) {
    const engine::Vector3 p = entry->transform().position();
    switchList.push_back(Json{{"at", Position(p.x, p.y, p.z)}, {"activated", entry->isActivated}});
  }
  report["switches"] = std::move(switchList);
  Json logList = Json::array();
  for (const engine::LogEntry& entry : log) {
    logList.push_back(Json{{"level", engine::LogLevelName(entry.level)}, {"text", entry.text}});
  }
  report["log"] = std::move(logList);
  return report;
}

}  // namespace tools
