// The base of every figure on the board: its place in the waypoint graph, facing, class, behaviour, the
// highlight, and the kill rules that decide who can kill whom at which range.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/math/Types.h"
#include "game/board/Behavior.h"
#include "game/board/Direction.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace game {

class Waypoint;

class Character : public engine::Component {
 public:
  // A set of classes in one integer; a single character has exactly one.
  enum class CharacterClass : std::int32_t {
    Knight = 1,
    Thief = 2,
    Wizard = 4,
  };
  // Membership of c in the set s: every flag of c is set in s.
  static bool ClassSetContains(CharacterClass set, CharacterClass c);
  static CharacterClass ClassSet(CharacterClass a, CharacterClass b);

  // Level data.
  Waypoint* startWaypoint = nullptr;  // required: every character starts on a waypoint
  Direction startDirection = Direction::Up;
  CharacterClass characterClass = CharacterClass::Knight;
  Behavior behavior = Behavior::StraightLine;  // heroes get PlayedByHuman from the level

  // Place in the graph. `nextWaypoint` is not cleared on arrival: after arriving, current and next name the
  // same waypoint until the next decision.
  Waypoint* previousWaypoint = nullptr;  // the waypoint a hero left with its last step
  Waypoint* currentWaypoint = nullptr;
  Waypoint* nextWaypoint = nullptr;
  bool highlighted = false;

  // Level data: the model's state machine, the highlight marker under the character (may be absent) and
  // the particles shown only by the level intro.
  engine::Animator* anim = nullptr;
  engine::Animator* highlightedAnim = nullptr;
  engine::ParticleSystem* levelIntroParticles = nullptr;

  Direction currentDirection = Direction::Up;
  bool move = false;
  float speed = 5.0f;  // the turn controller's GameSpeed
  Character* characterFollowing = nullptr;
  bool isDead = false;
  CharacterClass canBeKilledBy_ShortDistance = ClassSet(CharacterClass::Knight, CharacterClass::Thief);
  CharacterClass canBeKilledBy_LongDistance = CharacterClass::Wizard;  // set on creation from the class
  float gameRelativeSpeed = 1.0f;
  float previousGameRelativeSpeed = 1.0f;

  // Creation step: takes the start waypoint and facing, shows the intro particles only for the intro, sets
  // the long-range kill mask of the class, switches the highlight marker on and tells the model its class.
  void Awake() override;
  void Start() override;
  // Keeps the model's animation speed in step with the game speed (dead characters too), then, while
  // alive, keeps the feet on raised plates and walks towards nextWaypoint. Each frame covers the fraction
  // speed × GameSpeedMultiplier × deltaTime of the remaining distance; a walker whose next waypoint still
  // holds a living character waits in place with `move` still set. Arrival snaps onto the waypoint,
  // damages a breakable one (unless the hero is dead) and then calls ArrivedAtCurrentWaypoint.
  void Update() override;

  virtual bool IsEnemy() const = 0;
  // A rotating platform turned this character: its facing is read back from its new rotation.
  virtual void ArrivedAtNewRotation();
  // Refreshes the model's flags from the state: "LookingForPlayer" for a chaser without a hero, "Inactive"
  // for a character that will not act (a hero other than the selected one included), then "Idle".
  virtual void UpdateAnimStatus();

  // Whether `otherCharacter` can kill this character where both stand now. Ranges are measured between
  // their current waypoints: up to sqrt(1.1) is short range, anything farther long range. A Thief can only
  // stab a Knight across a real link.
  bool CanBeKilledBy(const Character& otherCharacter) const;
  bool CanKillLongRange() const;
  bool IsKnight() const { return characterClass == CharacterClass::Knight; }
  bool IsThief() const { return characterClass == CharacterClass::Thief; }
  bool IsWizard() const { return characterClass == CharacterClass::Wizard; }
  bool IsDead() const { return isDead; }
  // Sets `highlighted` and the marker's "Active" flag; a character without a marker keeps only the flag.
  void Highlight(bool highlight);

  // Start this character's death or fall sequence. attackDirection is the way the attack travels, from
  // attacker to victim.
  void Die(Direction attackDirection, bool shortRange, bool killedByMagicSpell);
  void Fall();
  // Starts the character's next step (hero: the walk to nextWaypoint; enemy: its phase step or a re-plan).
  virtual void Move() = 0;

  // Victims' sequences, started directly by their attackers. The first step runs before the starting call
  // returns: the character is dead, off the board (an enemy) or reported dead (a hero) from then on.
  virtual engine::Coroutine DieCo(Direction attackDirection, bool shortRange, bool killedByMagicSpell) = 0;
  virtual engine::Coroutine FallCo() = 0;

 protected:
  // Turns the character about the vertical axis to face currentDirection.
  void UpdateOrientation();
  // Turns the character about the vertical axis towards a world point (its height ignored), then takes
  // the quarter turn it now faces as currentDirection.
  void FacePoint(const engine::Vector3& point);
  // An unpressed floor switch here is pressed; a plate already down is left alone.
  virtual void ArrivedAtCurrentWaypoint();
  // The projectile of a distant kill: released after 0.15 s (scaled), taken from the pool by class and
  // side, flying from just in front of the thrower to the victim's waypoint. Decoration only: the kill was
  // already decided.
  engine::Coroutine ThrowCo(Waypoint* waypointDest);
  void PlayShortAttackAnimation();
  void PlayLongDistanceAttackAnimation();
  // The death trigger for where the blow came from, and the thud of the body after the delay that fits it.
  void PlayDieAnimation(Direction attackDirection);
  void SetTrigger(const char* trigger);
  // Gravity pulls the character down, slowed by a drag that follows the game speed.
  void StartFalling();

 private:
  void Initialize();
  void AdjustYposition();
  void Walk();
};

}  // namespace game
