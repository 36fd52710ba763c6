// Waypoint links, straight lines, occupancy and highlights.
#include "game/board/Waypoint.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"
#include "engine/scene/ParticleSystem.h"
#include "game/audio/SoundManager.h"
#include "game/board/DirectionUtils.h"
#include "game/board/WaypointConnectors.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/Player.h"
#include "game/mechanics/Collectible.h"
#include "game/mechanics/RotateWaypoint.h"
#include "game/mechanics/Switch.h"
#include "game/turns/GameManager.h"

namespace game {
namespace {
// Keeps a square's links, occupant and breakable column in step with one another. A link is
// written on both ends and the connector lines are told in the same call. Characters enter and
// leave through SetCharacter and RemoveCharacter, and leaving may also activate the floor switch,
// depending on what the GameManager knows of other walkers. Break ties these together: it lowers
// the hit points, schedules the model change and, at zero, clears highlights, cuts the links and
// drops the occupant, in that order.
constexpr Direction kDirections[] = {Direction::Up, Direction::Down, Direction::Right, Direction::Left};

bool IsBoardDirection(Direction dir) {
  const auto value = static_cast<std::int32_t>(dir);
  return value >= 0 && value <= 3;
}
}  // namespace

void Waypoint::Awake() {
  waypointConnectors = GetComponent<WaypointConnectors>();

  // The models' quarter-turn comes from the waypoint's name, so a board looks the same in every run; the
  // shared generator stays seeded by the last waypoint created.
  engine::Random::InitState(engine::Random::StableHash(gameObject().name()));
  const std::int32_t quarter = engine::Random::Range(0, 4);
  const engine::Quaternion turn = engine::Quaternions::Yaw(static_cast<float>(quarter) * 90.0f);
  for (engine::GameObject* model : {normal, break1, break2, break3}) {
    if (model != nullptr) {
      model->transform().SetRotation(turn);
    }
  }
  if (rotateWaypoint != nullptr) {
    // The rotating object gets its pointer back to this waypoint here, so the link between the two
    // only has to be set on the waypoint's side.
    rotateWaypoint->targetWaypoint = this;
  }
  UpdateVisuals();
}

Waypoint* Waypoint::GetConnectedWaypoint(Direction dir) const {
  switch (dir) {
    case Direction::Right:
      return waypointRight;
    case Direction::Left:
      return waypointLeft;
    case Direction::Down:
      return waypointDown;
    case Direction::Up:
      break;
  }
  // Up shares this return with values outside 0–3, so the result is a real link or null for every
  // input; LinkSlot, in contrast, gives no slot for such values.
  return waypointUp;
}

Waypoint** Waypoint::LinkSlot(Direction dir) {
  switch (dir) {
    case Direction::Up:
      return &waypointUp;
    case Direction::Right:
      return &waypointRight;
    case Direction::Down:
      return &waypointDown;
    case Direction::Left:
      return &waypointLeft;
  }
  return nullptr;
}

void Waypoint::SetWaypointConnection(Waypoint& neighbour, Direction dir) {
  // LinkSlot returns null for a value outside 0–3 and its result is dereferenced below, so such
  // values must leave here.
  if (!IsBoardDirection(dir)) {
    return;
  }
  const Direction opposite = DirectionUtils::GetOppositeDirection(dir);
  *LinkSlot(dir) = &neighbour;
  *neighbour.LinkSlot(opposite) = this;
  // Either end may lack connectors; the link itself is then still made, just without a line to
  // show.
  if (waypointConnectors != nullptr) {
    waypointConnectors->Connect(dir);
  }
  if (neighbour.waypointConnectors != nullptr) {
    neighbour.waypointConnectors->Connect(opposite);
  }
}

bool Waypoint::IsNeighbour(const Waypoint* other) const {
  return other != nullptr &&
         (other == waypointUp || other == waypointDown || other == waypointRight || other == waypointLeft);
}

bool Waypoint::IsConnectedInStraightLine(const Waypoint* other) const {
  if (other == nullptr) {
    return false;
  }
  const engine::Vector3 from = transform().position();
  const engine::Vector3 to = other->transform().position();
  // Sharing one coordinate is enough to be aligned. Leaving here for the rest also keeps the
  // direction lookup below from logging its error.
  if (from.x != to.x && from.z != to.z) {
    return false;
  }
  const Direction dir = GetDirectionToWaypointInStraightLine(*other);
  // One of the two differences is zero for aligned waypoints, so the sum is the distance in
  // one-unit links: from x = 1 to x = 4 at equal z it is 3. The same position gives 0 steps, and
  // the result is true without following a link.
  const int steps = engine::Mathf::RoundToIntHalfEven(std::fabs(from.x - to.x) + std::fabs(from.z - to.z));
  const Waypoint* current = this;
  for (int i = 0; i < steps; ++i) {
    current = current->GetConnectedWaypoint(dir);
    if (current == nullptr) {
      return false;
    }
  }
  return true;
}

Direction Waypoint::GetDirectionToWaypointInStraightLine(const Waypoint& other) const {
  const engine::Vector3 from = transform().position();
  const engine::Vector3 to = other.transform().position();
  // With equal x the sign of the z difference decides: from z = 5 to z = 2 is Down. Equal z as
  // well falls to Up.
  if (from.x == to.x) {
    return from.z > to.z ? Direction::Down : Direction::Up;
  }
  if (from.z == to.z) {
    return from.x > to.x ? Direction::Left : Direction::Right;
  }
  engine::Log::Error("The waypoints were not aligned. " + FormatPosition(from) + " " + FormatPosition(to));
  return Direction::Up;
}

void Waypoint::SetCharacter(Character* character) {
  // The test is for any occupant, so registering the same character twice also ends in the log
  // message and changes nothing.
  if (characterOnWaypoint == nullptr) {
    characterOnWaypoint = character;
    return;
  }
  engine::Log::Info("Trying to set a character on a waypoint with a character: " + gameObject().name());
}

void Waypoint::RemoveCharacter(bool killedLongDistance) {
  characterOnWaypoint = nullptr;
  // Leaving a pressed plate releases it, unless another character is already walking onto it; a character
  // killed from a distance always releases it.
  if (floorSwitch == nullptr) {
    return;
  }
  // Without a GameManager nobody counts as coming, and the plate is released.
  const bool someoneComing = GameManager::Instance != nullptr && GameManager::Instance->IsCharacterGoingTo(*this);
  if (killedLongDistance || !someoneComing) {
    floorSwitch->Activate();
  }
}

bool Waypoint::HasAPlayerOnIt() const {
  return characterOnWaypoint != nullptr && !characterOnWaypoint->IsEnemy();
}

Player* Waypoint::GetPlayerOnIt() const {
  // The cast gives null for an occupant that is not an enemy but is no Player either, so callers
  // must check the result even when HasAPlayerOnIt is true.
  return HasAPlayerOnIt() ? dynamic_cast<Player*>(characterOnWaypoint) : nullptr;
}

bool Waypoint::HasOtherPlayerOnIt(const Player* currentPlayer) const {
  return HasAPlayerOnIt() && characterOnWaypoint != currentPlayer;
}

bool Waypoint::CharacterCanGo(const Character* character) const {
  // A dead occupant does not block the way, but it stays registered until RemoveCharacter is
  // called, and SetCharacter refuses a newcomer until then.
  return characterOnWaypoint == nullptr || characterOnWaypoint == character || characterOnWaypoint->IsDead();
}

bool Waypoint::CharacterCanBeKilledBy(const Player& player) const {
  return characterOnWaypoint != nullptr && characterOnWaypoint->IsEnemy() && characterOnWaypoint->CanBeKilledBy(player);
}

void Waypoint::HighlightEnemy(const Player& player) {
  if (CharacterCanBeKilledBy(player)) {
    characterOnWaypoint->Highlight(true);
  }
}

void Waypoint::UnHighlightAll() {
  if (manualSwitch != nullptr) {
    manualSwitch->Highlight(false);
  }
  // Unlike HighlightEnemy, this does not ask whether the enemy can be killed: the answer may have
  // changed since the highlight was switched on, and it must go out all the same.
  if (characterOnWaypoint != nullptr && characterOnWaypoint->IsEnemy()) {
    characterOnWaypoint->Highlight(false);
  }
}

void Waypoint::Disconnect() {
  // This waypoint's own four lines are hidden in one call; the loop then only has to hide the
  // facing line of each neighbour.
  if (waypointConnectors != nullptr) {
    waypointConnectors->DisconnectAll();
  }
  for (Direction dir : kDirections) {
    Waypoint** slot = LinkSlot(dir);
    // The neighbour is read before the slot is cleared, since its own link back and its line are
    // reached through this pointer.
    Waypoint* neighbour = *slot;
    if (neighbour == nullptr) {
      continue;
    }
    const Direction opposite = DirectionUtils::GetOppositeDirection(dir);
    *neighbour->LinkSlot(opposite) = nullptr;
    if (neighbour->waypointConnectors != nullptr) {
      neighbour->waypointConnectors->Disconnect(opposite);
    }
    *slot = nullptr;
  }
}

void Waypoint::UpdateWaypointPos(const engine::Vector3& newPos, bool recalculateEnemiesNextWpt) {
  transform().SetPosition(newPos);
  if (floorSwitch != nullptr) {
    floorSwitch->transform().SetPosition(newPos);
  }
  if (manualSwitch != nullptr) {
    manualSwitch->transform().SetPosition(newPos);
  }
  if (rotateWaypoint != nullptr) {
    rotateWaypoint->transform().SetPosition(newPos);
  }
  if (collectible != nullptr) {
    collectible->transform().SetPosition(newPos);
  }
  if (characterOnWaypoint == nullptr) {
    return;
  }
  characterOnWaypoint->transform().SetPosition(newPos);
  // The enemy is told only after its own transform and the waypoint's have the new position, so
  // that WaypointMoved works from where things now stand.
  if (recalculateEnemiesNextWpt && characterOnWaypoint->IsEnemy()) {
    if (auto* enemy = dynamic_cast<BasicEnemy*>(characterOnWaypoint)) {
      enemy->WaypointMoved();
    }
  }
}

void Waypoint::Break() {
  // An ordinary waypoint never breaks, and a collapsed column stays at 0: breaking it again would drop a
  // character a second time and count below zero.
  if (hitPoints == kUnbreakable || hitPoints <= 0) {
    return;
  }
  hitPoints -= 1;
  // The sound is played only along with particles and receives the count already lowered: a column
  // going from 2 to 1 passes 1, and a collapse passes 0.
  if (columnBreakParticles != nullptr) {
    columnBreakParticles->Play();
    if (SoundManager::Instance != nullptr) {
      SoundManager::Instance->PlayBlockBreaking(transform().position(), hitPoints);
    }
  }
  // The model changes just after the particles start.
  Invoke("UpdateVisuals", kModelChangeDelay / GameManager::GameSpeedMultiplier, [this] { UpdateVisuals(); });
  if (hitPoints > 0) {
    return;
  }
  // Highlights go first, while the occupant is still registered and can be reached through this
  // waypoint; the links are cut before it falls, so the fall starts from a square that leads
  // nowhere.
  UnHighlightAll();
  Disconnect();
  KillCharacterByFall();
  if (waypointConnectors != nullptr && waypointConnectors->center != nullptr) {
    waypointConnectors->center->SetActive(false);
  }
}

void Waypoint::KillCharacterByFall() {
  if (characterOnWaypoint != nullptr) {
    characterOnWaypoint->Fall();
  }
}

void Waypoint::UpdateVisuals() {
  // Exact matches rather than ranges: a column with 3 hit points shows none of the four models,
  // and at 2 it shows `break1`. Each model is set on every call, which also hides the previous
  // one.
  const struct {
    engine::GameObject* model;
    std::int32_t hitPoints;
  } models[] = {{normal, kUnbreakable}, {break1, 2}, {break2, 1}, {break3, 0}};
  for (const auto& entry : models) {
    if (entry.model != nullptr) {
      entry.model->SetActive(hitPoints == entry.hitPoints);
    }
  }
}

std::string Waypoint::FormatPosition(const engine::Vector3& position) {
  // Ordinary board positions fit easily. Near the limits of float one number alone can take over
  // 40 characters, and snprintf then cuts the text short instead of writing past the array.
  char text[96];
  std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", static_cast<double>(position.x),
                static_cast<double>(position.y), static_cast<double>(position.z));
  return text;
}

}  // namespace game
