// The animation state machines of characters and their markers: procedural clips that make each state
// visible, behind exactly the parameter and state names the game code fires.
#pragma once

#include <memory>

#include "engine/scene/AnimatorController.h"

namespace game {

// Each controller is built once per process and shared by every animator that plays it.
class CharacterAnimations {
 public:
  // A character's model: flags "Knight", "Thief", "Wizard", "LookingForPlayer", "Inactive"; triggers
  // "Idle", "Run", "SwordAttack", "Attack", "Spell", "Throw", "DieForward", "DieBackward", "DieLeft",
  // "DieRight", "Fall", "TurnRight", "TurnLeft", "uTurn", "Switch", "Victory"; the state "idle" is also
  // entered directly. A death or fall is final: no trigger leads out of it.
  static std::shared_ptr<const engine::AnimatorController> Character();
  // The ring under a character: flag "Active"; the state "Invisible" is entered directly and kept.
  static std::shared_ptr<const engine::AnimatorController> HighlightMarker();
  // The icon above an enemy: triggers "DontMove", "TurnRight", "TurnLeft", "StraightLine", "FollowPlayer",
  // "FollowPlayerSeen". "DontMove" hides the icon: a stander shows none, and a walker's icon is hidden
  // while it walks, dies, falls, attacks or rides. It starts hidden until the enemy shows its behaviour.
  static std::shared_ptr<const engine::AnimatorController> BehaviorDisplay();
  // The marker on the hero's destination, and the one on the solution's next step: flag "Active".
  static std::shared_ptr<const engine::AnimatorController> DestinationMarker();
  // A chaser's exclamation mark: pops up, then fires the event "End".
  static std::shared_ptr<const engine::AnimatorController> ExclamationMark();

  static constexpr float kTurnLength = 0.35f;  // seconds at game speed 1, matching the enemy's turn
};

}  // namespace game
