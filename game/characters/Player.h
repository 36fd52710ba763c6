// A hero: a character moved by the player, one of whom is selected at a time.
#pragma once

#include "engine/math/Types.h"
#include "game/camera/PlayerOffscreenCheck.h"
#include "game/characters/Character.h"

namespace engine {
class Camera;
}

namespace game {

class Player : public Character {
 public:
  bool isStartHero = false;            // level data: selected at level start when the level has several heroes
  engine::Camera* myCamera = nullptr;  // the scene's main camera, bound on creation
  // Each hero off the screen holds its own indicator, selected or not.
  PlayerOffscreenCheck offscreenCheck;

  void Awake() override;
  // The base step, then (while alive) the check whether the hero has left the camera's view.
  void Update() override;
  bool IsEnemy() const override { return false; }

  // What a tap on waypointDest means, tested in this order: nothing once dead; a lever pull on the own
  // waypoint; the own waypoint otherwise; a step to a free linked neighbour; a melee kill of a linked
  // enemy this hero can kill; any other linked neighbour; a ranged kill of a highlighted occupant; a walk
  // along a straight line of links; nothing. True exactly when the hero started walking (a step or a melee
  // kill): only those are moves the enemies answer. Taps that do nothing refresh the animation flags, drop
  // a queued straight-line destination and offer a tapped enemy's information.
  bool TryMoveToWaypoint(Waypoint* waypointDest);
  // The hero's x or z differs from its current waypoint's (exact comparison); its own walk is not counted
  // by the turn controller, this is how it is seen.
  bool IsMoving() const;
  // Turns towards nextWaypoint, registers on it and leaves the current waypoint at once, and walks.
  void Move() override;

  engine::Coroutine DieCo(Direction attackDirection, bool shortRange, bool killedByMagicSpell) override;
  engine::Coroutine FallCo() override;

 protected:
  // The floor switch, then a collectible here, then the goal (the level is cleared and no enemy phase
  // follows) or the turn controller's PlayerMoved.
  void ArrivedAtCurrentWaypoint() override;

 private:
  // The board direction from the current waypoint towards otherWaypoint, compared exactly: the true
  // direction for neighbours and straight lines; a diagonal gives Up, the same position Right.
  Direction GetDirection(const Waypoint& otherWaypoint) const;
  void PullLever(Waypoint& own);
  void Step(Waypoint& waypointDest);
  void MeleeKill(Waypoint& waypointDest, Character& victim);
  void RangedKill(Waypoint& waypointDest, Character& victim);
  void StartStraightLineWalk(Waypoint& own, Waypoint& waypointDest);
  void Epilogue(Waypoint* waypointDest);
  void ReportStepToSolution(const engine::Vector3& stepDone) const;
  engine::Coroutine StartNewMoveCo(engine::Vector3 destination);
  engine::Coroutine GoToNextLevelCo();
};

}  // namespace game
