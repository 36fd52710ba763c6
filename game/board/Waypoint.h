// One square of the board: its four links, its occupant, the level objects standing on it and its models.
#pragma once

#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "game/board/Direction.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
struct Prefab;
}  // namespace engine

namespace game {

class Character;
class Collectible;
class Player;
class RotateWaypoint;
class Switch;
class WaypointConnectors;

// Links, not positions, say where a character may walk. Positions find waypoints under a tap, measure
// straight lines and rebuild links after a waypoint has moved. A link joins two waypoints one unit apart
// along x or z at the same height and is always recorded on both sides.
//
// Occupancy: at most one character is registered here. A walker registers on its destination when it
// starts walking and leaves the waypoint behind at the same moment, so during a walk the destination is
// already taken and the waypoint behind is already free.
class Waypoint : public engine::Component {
 public:
  static constexpr std::int32_t kUnbreakable = INT32_MAX;
  // A break shows its new model this long (divided by the game speed) after its particles start.
  static constexpr float kModelChangeDelay = 0.05f;

  // Authoring only: the editor's templates for placing objects on the waypoint; never read while playing.
  const engine::Prefab* floorSwitchTemplate = nullptr;
  const engine::Prefab* manualSwitchTemplate = nullptr;
  const engine::Prefab* rotateWaypointTemplate = nullptr;
  const engine::Prefab* characterGeneratorTemplate = nullptr;
  const engine::Prefab* collectibleTemplate = nullptr;

  WaypointConnectors* waypointConnectors = nullptr;  // looked up on creation
  // Arrivals left before the column collapses; kUnbreakable for an ordinary waypoint.
  std::int32_t hitPoints = kUnbreakable;

  Waypoint* waypointUp = nullptr;
  Waypoint* waypointDown = nullptr;
  Waypoint* waypointRight = nullptr;
  Waypoint* waypointLeft = nullptr;

  // Level objects standing at this position. They are separate scene objects, not children, so whoever
  // moves the waypoint moves them too.
  Collectible* collectible = nullptr;
  Switch* floorSwitch = nullptr;
  Switch* manualSwitch = nullptr;
  RotateWaypoint* rotateWaypoint = nullptr;

  bool isTheGoal = false;
  // The character standing here or walking here. The level names the characters that start here.
  Character* characterOnWaypoint = nullptr;

  // Models: `normal` while unbreakable, then `break1` (2 hit points), `break2` (1) and `break3` (collapsed).
  engine::GameObject* normal = nullptr;
  engine::GameObject* break1 = nullptr;
  engine::GameObject* break2 = nullptr;
  engine::GameObject* break3 = nullptr;
  engine::ParticleSystem* columnBreakParticles = nullptr;  // played at each break; may be absent

  // Authoring only; never read while playing.
  engine::Vector3 optionalMoveDestination{1.0f, 1.0f, 1.0f};
  engine::Transform* switchesFolder = nullptr;
  engine::Transform* collectiblesFolder = nullptr;

  // Binds the connectors, gives the models their quarter-turn (the same for the same name, every run) and
  // shows the model that matches `hitPoints`.
  void Awake() override;

  // Right, Left and Down give their link; any other value gives the Up link.
  Waypoint* GetConnectedWaypoint(Direction dir) const;
  // Links both ways and shows both half-lines; a value of dir outside 0–3 does nothing.
  void SetWaypointConnection(Waypoint& neighbour, Direction dir);
  bool IsNeighbour(const Waypoint* other) const;
  // Whether a character could walk from here to `other` along links without turning. Positions are
  // compared exactly; the height is not compared, and n link steps in the direction are enough.
  bool IsConnectedInStraightLine(const Waypoint* other) const;
  // The direction toward an aligned waypoint (Up for the same position); logs and gives Up when the two
  // are not aligned.
  Direction GetDirectionToWaypointInStraightLine(const Waypoint& other) const;

  // Registers the occupant; an occupied waypoint keeps its first occupant and logs the attempt.
  void SetCharacter(Character* character);
  void RemoveCharacter(bool killedLongDistance);
  bool HasAPlayerOnIt() const;
  Player* GetPlayerOnIt() const;
  bool HasOtherPlayerOnIt(const Player* currentPlayer) const;
  // Free, held by that character, or held by a dead one.
  bool CharacterCanGo(const Character* character) const;
  bool CharacterCanBeKilledBy(const Player& player) const;
  void HighlightEnemy(const Player& player);
  void UnHighlightAll();

  // Cuts every link on both sides and hides the lines on both sides.
  void Disconnect();
  // Moves the waypoint with everything standing on it; links are left for the caller to cut and rebuild.
  void UpdateWaypointPos(const engine::Vector3& newPos, bool recalculateEnemiesNextWpt);

  bool IsBreakable() const { return hitPoints != kUnbreakable; }
  // One arrival's worth of damage to a breakable column: a hit point less, the particles and the crack (or
  // collapse) sound when the column has particles, and the matching model a moment later. At 0 the column
  // collapses: every link is cut for good, the centre marker goes out and the occupant falls. A collapsed
  // column takes no further damage.
  void Break();
  // The occupant, if any, falls.
  void KillCharacterByFall();
  // Shows exactly the model of the current hit points (none for a value without a model).
  void UpdateVisuals();

  // The link field of a direction, for code that walks all four; nullptr for a value outside 0–3.
  Waypoint** LinkSlot(Direction dir);

  // "(x, y, z)" with two decimals, as the board's messages print positions.
  static std::string FormatPosition(const engine::Vector3& position);
};

}  // namespace game
