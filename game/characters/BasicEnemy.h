// An enemy: a character that acts by itself according to its behaviour, and kills a hero along its facing.
#pragma once

#include "game/characters/Character.h"

namespace engine {
class GameObject;
struct Prefab;
}  // namespace engine

namespace game {

// Per turn an enemy is planned (facing and nextWaypoint set), walks one step in the enemies' phase
// (counted by the turn controller), and on arrival attacks or plans again, turning with a counted
// 0.35-second animation when the plan changes its facing. A chaser (FollowPlayer) looks up to two links
// ahead until it sees a hero, then follows the hero's trail while it touches its own waypoint.
//
// Attacks go only along the facing, at the attackable waypoint found by world position: a character one
// unit ahead shields what stands behind it, an empty waypoint or a hole there does not. An attack turns
// the attacker into a StraightLine walker with its display and highlight hidden.
class BasicEnemy : public Character {
 public:
  engine::Animator* behaviorDisplayAnim = nullptr;        // level data: the icon showing the behaviour
  const engine::Prefab* exclamationMarkTemplate = nullptr;  // level data: shown when a chaser sees a hero
  engine::GameObject* enemyModel = nullptr;  // the visible model under `anim`, found on start; blinks at death
  Waypoint* nextConnectedWaypoint = nullptr;  // what was linked ahead when Move ran

  // The base creation step, then the behaviour display is switched on and its authored offset noted.
  void Awake() override;
  // Replaces the base start step: flags, a first plan by the straight rule, and the model lookup.
  void Start() override;
  bool IsEnemy() const override { return true; }
  // The base flags, then the behaviour display shows the behaviour ("DontMove" once the hero is dead).
  void UpdateAnimStatus() override;
  // The behaviour display keeps its authored offset along the world's axes whichever way the enemy faces,
  // so it always sits on the same side of the enemy on screen.
  void LateUpdate() override;

  // This phase's step when the next waypoint is free and linked; otherwise a chaser or a walker without
  // a next waypoint re-plans (a walker waiting behind another character just waits). Walkers always step
  // to what is linked ahead at the moment of moving. Nothing once this enemy or the hero is dead.
  void Move() override;
  bool CanMoveToNextWaypoint() const;
  // A moving waypoint carrying this enemy has stopped: attack from the new place, else plan afresh.
  void WaypointMoved();
  // A rotating waypoint turned this enemy: facing read back, a chaser forgets its hero, then attack in the
  // new facing or plan by the straight rule once.
  void ArrivedAtNewRotation() override;
  // An idle chaser looks ahead for a hero (never turning while it looks).
  void UpdateFollowPlayerBehaviorIfApplicable();
  bool IsFollowingPlayer() const { return behavior == Behavior::FollowPlayer && characterFollowing != nullptr; }
  bool HasPredictableMovement() const;
  void HideBehaviorDisplay();

  // Whether this enemy can kill the hero on its attackable waypoint now; no side effects.
  bool CanAttackNextAttackableWaypoint() const;
  // Attacks the attackable waypoint without testing again: callers test first.
  void AttackNextAttackableWaypoint();

  engine::Coroutine DieCo(Direction attackDirection, bool shortRange, bool killedByMagicSpell) override;
  engine::Coroutine FallCo() override;

 protected:
  // The floor switch, then attack or plan, then the end of this counted walk.
  void ArrivedAtCurrentWaypoint() override;

 private:
  Waypoint* AttackableWaypoint(Direction direction) const;
  bool CanGoOn(const Waypoint* waypoint) const;
  void UpdateNextWaypointAndDirection(bool tryGoStraightAnyway);
  void UpdateStraightLineBehavior();
  void UpdateTurnBehavior();
  void UpdateFollowPlayerBehavior();
  void LookForPlayer();
  void ChasePlayer();
  void PlayExclamationMark();
  bool CanAttackWaypoint(const Waypoint* tentativeAttackWaypoint) const;
  bool TryAttackWaypoint(Waypoint* tentativeAttackWaypoint);
  void AttackWaypoint(Waypoint* attackWaypoint);
  engine::Coroutine TurnAnimationCo(Direction previousDirection, Direction newDirection);

  engine::Vector3 behaviorDisplayOffset{};
  // What the display was last placed from: the enemy's own pose (a root object's) and the display's local
  // position that placing gave. While all of them are unchanged, placing it again would compute the same
  // local position, so the after-frame step leaves it.
  struct DisplayPlacement {
    engine::Vector3 enemyPosition{0.0f};
    engine::Quaternion enemyRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 enemyScale{1.0f};
    engine::Vector3 displayLocalPosition{0.0f};
    bool valid = false;
  };
  DisplayPlacement displayPlacement;
};

}  // namespace game
