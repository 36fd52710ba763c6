// Where a long-range enemy can strike: a mark on each of the two tiles ahead of a thief (its thrown dagger)
// or a wizard (its bolt), shown while the pointer rests or is held on that enemy, or all the time on the
// levels that introduce such an enemy. Shown only while the board is at rest.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class BasicEnemy;
class Waypoint;

class ReachMarkers : public engine::Component {
 public:
  static inline thread_local ReachMarkers* Instance = nullptr;
  // Height of the marks above the tiles: over the lines, under the characters.
  static constexpr float kLift = 0.035f;

  // Set by the scene builder on a level that introduces a thief or a wizard enemy: every such enemy's
  // reach shows without pointing at it.
  bool alwaysShown = false;

  // The tiles ahead of a living thief or wizard on its facing: the next one, and the one after unless a
  // character on the next one would stop the dagger or the bolt. Either is missing where there is no
  // waypoint; nothing for any other enemy.
  struct Reach {
    const Waypoint* near = nullptr;
    const Waypoint* far = nullptr;
  };
  static Reach ReachOf(const BasicEnemy& enemy);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // The marks of the enemy at `index` in the turn controller's list: near, then far (for tests and tools).
  const engine::GameObject* MarkOf(std::size_t index, bool far) const;

 private:
  const BasicEnemy* PointedEnemy() const;
  void Place(engine::GameObject& mark, const Waypoint* tile);

  std::vector<engine::GameObject*> marks_;  // two per enemy, made on start, never more
};

}  // namespace game
