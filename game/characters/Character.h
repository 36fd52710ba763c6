// The base of every figure on the board: its place in the waypoint graph, facing, class, behaviour, the
// highlight, and the kill rules that decide who can kill whom at which range.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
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

 protected:
  // Turns the character about the vertical axis to face currentDirection.
  void UpdateOrientation();

 private:
  void Initialize();
};

}  // namespace game
