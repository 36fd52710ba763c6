// The enemies' intentions, for players who ask to see them: an arrow at each enemy's feet pointing to the
// waypoint it will step onto when the hero next moves, as its own plan has it. Shown only while the board
// is at rest, and only while the player's preference is on.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class BasicEnemy;
class GameManager;
class Waypoint;

class IntentionArrows : public engine::Component {
 public:
  // Set on creation, cleared with its scene: the options switch it at once through it.
  static inline thread_local IntentionArrows* Instance = nullptr;

  // Where `enemy` steps in the next enemy phase if nothing changes the board before it: a walker follows
  // what is linked ahead of it, a chaser on a hero's trail the trail's next waypoint; a standing enemy, an
  // idle chaser, a dead enemy or a walker facing nothing stays put (none).
  static const Waypoint* IntendedStep(const BasicEnemy& enemy);
  // Whether the board is at rest for the markers: the selected hero alive and still, nothing counted moving,
  // the level neither cleared nor in its intro.
  static bool BoardAtRest(const GameManager& game);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void SetShown(bool show) { shown = show; }
  bool IsShown() const { return shown; }
  // The arrow of the enemy at `index` in the turn controller's list (for tests and tools).
  const engine::GameObject* ArrowOf(std::size_t index) const;

 private:
  bool shown = false;
  std::vector<engine::GameObject*> arrows;  // one per enemy, made on start, never more
};

}  // namespace game
