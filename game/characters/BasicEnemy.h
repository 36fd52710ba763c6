// An enemy: a character that acts by itself according to its behaviour.
#pragma once

#include "game/characters/Character.h"

namespace game {

class BasicEnemy : public Character {
 public:
  engine::Animator* behaviorDisplayAnim = nullptr;  // level data: the icon above the enemy showing its behaviour

  // The base creation step, then the behaviour display is switched on.
  void Awake() override;
  bool IsEnemy() const override { return true; }
  // The base flags, then the behaviour display shows the behaviour ("DontMove" once the hero is dead).
  void UpdateAnimStatus() override;

  // A moving waypoint carrying this enemy has reached its end position: the enemy tries to attack from its
  // new place, else plans its next waypoint afresh. Enemies neither attack nor plan yet, so nothing follows.
  void WaypointMoved();
  bool IsFollowingPlayer() const { return behavior == Behavior::FollowPlayer && characterFollowing != nullptr; }
  bool HasPredictableMovement() const;
};

}  // namespace game
