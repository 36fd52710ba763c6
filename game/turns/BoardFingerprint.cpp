// Fingerprints of level positions.
#include "game/turns/BoardFingerprint.h"

#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternions.h"
#include "game/board/Waypoint.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/Player.h"
#include "game/mechanics/Collectible.h"
#include "game/mechanics/MoveWaypoint.h"
#include "game/mechanics/Switch.h"
#include "game/turns/GameManager.h"

namespace game {
namespace {

// Appends 32-bit values to the fingerprint's bytes.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}
  void Int(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
      out_.push_back(static_cast<char>((bits >> shift) & 0xffu));
    }
  }
  void Bool(bool value) { out_.push_back(value ? '\1' : '\0'); }
  // A coordinate to a thousandth of a unit.
  void Coordinate(float value) { Int(static_cast<std::int32_t>(std::lround(static_cast<double>(value) * 1000.0))); }
  void Position(const engine::Vector3& p) {
    Coordinate(p.x);
    Coordinate(p.y);
    Coordinate(p.z);
  }

 private:
  std::string& out_;
};

}  // namespace

void BoardFingerprint::Index(const engine::Scene& scene) {
  characters_.clear();
  waypointIndex_.clear();
  characterIndex_.clear();
  const GameManager* controller = GameManager::Instance;
  if (controller == nullptr) {
    return;
  }
  const auto& waypoints = controller->GetWaypoints();
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    waypointIndex_.emplace(waypoints[i], static_cast<int>(i));
  }
  // Heroes then enemies, in creation (level-file) order; the controller's enemy list is re-sorted while
  // playing, so it cannot name them.
  for (const char* tag : {"Player", "Enemy"}) {
    for (engine::GameObject* object : scene.FindGameObjectsWithTag(tag)) {
      Character* character = object->GetComponent<Character>();
      if (character != nullptr) {
        characterIndex_.emplace(character, static_cast<int>(characters_.size()));
        characters_.push_back(character);
      }
    }
  }
}

int BoardFingerprint::WaypointIndex(const Waypoint* waypoint) const {
  if (waypoint == nullptr) {
    return -1;
  }
  const auto found = waypointIndex_.find(waypoint);
  return found == waypointIndex_.end() ? -2 : found->second;
}

int BoardFingerprint::CharacterIndex(const Character* character) const {
  if (character == nullptr) {
    return -1;
  }
  const auto found = characterIndex_.find(character);
  return found == characterIndex_.end() ? -2 : found->second;
}

std::string BoardFingerprint::Take() const {
  std::string bytes;
  Take(bytes);
  return bytes;
}

void BoardFingerprint::Take(std::string& bytes) const {
  bytes.clear();
  const GameManager* controller = GameManager::Instance;
  if (controller == nullptr) {
    return;
  }
  bytes.reserve(64 + 64 * waypointIndex_.size() + 64 * characters_.size());
  Writer out(bytes);
  out.Int(CharacterIndex(controller->GetPlayer()));
  out.Bool(controller->IsPlayerMovePending());
  out.Bool(controller->levelCleared);
  out.Bool(controller->IsPlayerDead());
  out.Int(controller->GetElementOrEnemyMoving());
  out.Bool(controller->IsTargetDestinationDefined());
  for (const Waypoint* waypoint : controller->GetWaypoints()) {
    out.Bool(waypoint->gameObject().activeInHierarchy());
    out.Position(waypoint->transform().position());
    out.Int(waypoint->hitPoints);
    out.Int(WaypointIndex(waypoint->waypointUp));
    out.Int(WaypointIndex(waypoint->waypointRight));
    out.Int(WaypointIndex(waypoint->waypointDown));
    out.Int(WaypointIndex(waypoint->waypointLeft));
    out.Int(CharacterIndex(waypoint->characterOnWaypoint));
    out.Bool(waypoint->collectible != nullptr);
    out.Int(waypoint->floorSwitch == nullptr ? -1 : (waypoint->floorSwitch->isActivated ? 1 : 0));
    out.Int(waypoint->manualSwitch == nullptr ? -1 : (waypoint->manualSwitch->isActivated ? 1 : 0));
    if (const auto* block = waypoint->GetComponent<MoveWaypoint>()) {
      out.Bool(block->move);
      out.Position(block->startPosition);
      out.Position(block->endPosition);
    }
  }
  for (const Character* character : characters_) {
    // Whether a dead body still shows is not part of the board either: it blinks out or drops away on its
    // own clock, which the search pace shortens.
    out.Bool(character->gameObject().activeInHierarchy() && !character->isDead);
    out.Bool(character->isDead);
    out.Int(WaypointIndex(character->previousWaypoint));
    out.Int(WaypointIndex(character->currentWaypoint));
    out.Int(WaypointIndex(character->nextWaypoint));
    out.Int(static_cast<std::int32_t>(character->currentDirection));
    const float yaw = engine::Quaternions::ToEuler(character->transform().rotation()).y;
    out.Int(static_cast<std::int32_t>(std::lround(std::fmod(static_cast<double>(yaw) + 720.0, 360.0))) % 360);
    out.Int(static_cast<std::int32_t>(character->behavior));
    out.Int(CharacterIndex(character->characterFollowing));
    out.Bool(character->highlighted);
    out.Bool(character->move);
    if (!character->isDead) {
      // A body's fall is not part of the board.
      const engine::Vector3 at = character->transform().position();
      out.Coordinate(at.x);
      out.Coordinate(at.z);
    }
    if (character->IsEnemy()) {
      out.Int(WaypointIndex(static_cast<const BasicEnemy*>(character)->nextConnectedWaypoint));
    }
  }
}

}  // namespace game
