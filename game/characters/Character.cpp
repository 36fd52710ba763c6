// Character set-up, facing and kill rules.
#include "game/characters/Character.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Vector3Utils.h"
#include "engine/scene/Animator.h"
#include "engine/scene/ParticleSystem.h"
#include "game/board/DirectionUtils.h"
#include "game/board/Waypoint.h"
#include "game/turns/GameManager.h"

namespace game {
namespace {
constexpr float kShortRangeSqrDistance = 1.1f;
}  // namespace

bool Character::ClassSetContains(CharacterClass set, CharacterClass c) {
  const auto flags = static_cast<std::int32_t>(c);
  return (flags & static_cast<std::int32_t>(set)) == flags;
}

Character::CharacterClass Character::ClassSet(CharacterClass a, CharacterClass b) {
  return static_cast<CharacterClass>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

void Character::Awake() {
  Initialize();
  if (levelIntroParticles != nullptr) {
    levelIntroParticles->gameObject().SetActive(GameManager::DoLevelIntro);
  }
  canBeKilledBy_LongDistance =
      IsKnight() ? CharacterClass::Wizard : ClassSet(CharacterClass::Thief, CharacterClass::Wizard);
  if (highlightedAnim != nullptr) {
    highlightedAnim->gameObject().SetActive(true);
  }
  if (anim != nullptr) {
    anim->SetBool("Knight", IsKnight());
    anim->SetBool("Thief", IsThief());
    anim->SetBool("Wizard", IsWizard());
  }
  // A character starting on a floor switch shows it pressed here once switches stand on the board.
}

void Character::Start() {
  UpdateAnimStatus();
}

void Character::Initialize() {
  speed = GameManager::GameSpeed;
  if (startWaypoint != nullptr) {
    currentWaypoint = startWaypoint;
    nextWaypoint = startWaypoint;
    currentDirection = startDirection;
    UpdateOrientation();
  }
}

void Character::UpdateOrientation() {
  const auto quarters = static_cast<float>(static_cast<std::int32_t>(currentDirection));
  transform().SetLocalRotation(engine::Quaternions::Yaw(quarters * 90.0f));
}

void Character::ArrivedAtNewRotation() {
  currentDirection = DirectionUtils::GetDirection(transform().rotation());
}

void Character::UpdateAnimStatus() {
  if (anim == nullptr) {
    return;
  }
  const bool looking = behavior == Behavior::FollowPlayer && characterFollowing == nullptr;
  anim->SetBool("LookingForPlayer", looking);
  // A character without a next waypoint, a chaser still looking and a stander show inactive; so does every
  // hero but the selected one.
  bool inactive = nextWaypoint == nullptr || looking || behavior == Behavior::DontMove;
  if (!inactive && behavior == Behavior::PlayedByHuman) {
    inactive = !highlighted;
  }
  anim->SetBool("Inactive", inactive);
  anim->SetTrigger("Idle");
}

bool Character::CanBeKilledBy(const Character& otherCharacter) const {
  if (currentWaypoint == nullptr || otherCharacter.currentWaypoint == nullptr) {
    return false;
  }
  const engine::Vector3 victim = currentWaypoint->transform().position();
  const engine::Vector3 attacker = otherCharacter.currentWaypoint->transform().position();
  const engine::Vector3 delta = victim - attacker;
  const float sqrDistance = engine::Vector3Utils::SqrMagnitude(delta);
  if (sqrDistance <= kShortRangeSqrDistance) {
    if (IsKnight() && otherCharacter.IsThief() && !currentWaypoint->IsNeighbour(otherCharacter.currentWaypoint)) {
      return false;
    }
    return ClassSetContains(canBeKilledBy_ShortDistance, otherCharacter.characterClass);
  }
  return ClassSetContains(canBeKilledBy_LongDistance, otherCharacter.characterClass);
}

bool Character::CanKillLongRange() const {
  return IsThief() || IsWizard();
}

void Character::Highlight(bool highlight) {
  highlighted = highlight;
  if (highlightedAnim != nullptr) {
    highlightedAnim->SetBool("Active", highlight);
  }
}

}  // namespace game
