// Character set-up, the walk, facing, kill rules, throws and the shared parts of deaths.
#include "game/characters/Character.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Vector3Utils.h"
#include "engine/scene/Animator.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Rigidbody.h"
#include "game/audio/SoundManager.h"
#include "game/board/DirectionUtils.h"
#include "game/board/Waypoint.h"
#include "game/characters/MoveThrownObject.h"
#include "game/mechanics/Switch.h"
#include "game/support/ObjectsPooler.h"
#include "game/turns/GameManager.h"

namespace game {
namespace {
// Squared units, to compare without a root. Waypoints one unit apart give 1.0 and count as short
// range; a diagonal pair one unit apart on both axes gives 2.0 and counts as long range.
constexpr float kShortRangeSqrDistance = 1.1f;
// Arrival: the walker is close enough to snap onto its waypoint.
constexpr float kArrivalSqrDistance = 0.005f;
// Within this squared distance of the next waypoint the feet go up onto its plate.
constexpr float kPlateApproachSqrDistance = 0.2f;
// Height of the top of a rotating platform above the waypoint.
constexpr float kPlatformHeight = 0.034f;
// Seconds at game speed 1; ThrowCo divides it by the multiplier, so at a multiplier of 2 the
// release comes after 0.075 s.
constexpr float kThrowRelease = 0.15f;
constexpr float kThrowHeight = 0.35f;
constexpr float kThrowForwardOffset = 0.3f;
constexpr float kFallDrag = 2.5f;

// Without a turn controller the hero counts as alive, so Walk still breaks breakable waypoints
// then.
bool HeroIsDead() {
  return GameManager::Instance != nullptr && GameManager::Instance->IsPlayerDead();
}
}  // namespace

// Example: Knight and Thief together are 3. Thief gives 2 & 3 = 2, equal to its own flag, so it is
// a member; Wizard gives 4 & 3 = 0, which differs from 4, so it is not.
bool Character::ClassSetContains(CharacterClass set, CharacterClass c) {
  const auto flags = static_cast<std::int32_t>(c);
  return (flags & static_cast<std::int32_t>(set)) == flags;
}

Character::CharacterClass Character::ClassSet(CharacterClass a, CharacterClass b) {
  return static_cast<CharacterClass>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

// Initialize has to come first: the floor switch step at the end reads the currentWaypoint it
// sets.
void Character::Awake() {
  Initialize();
  // The body that carries a fall comes with the character, switched off until it falls, so that a fall in
  // play adds no component.
  if (GetComponent<engine::Rigidbody>() == nullptr) {
    gameObject().AddComponent<engine::Rigidbody>().SetEnabled(false);
  }
  if (levelIntroParticles != nullptr) {
    levelIntroParticles->gameObject().SetActive(GameManager::DoLevelIntro);
  }
  // Two masks come out of this: 4 for a Knight, 6 for the others. The Knight flag 1 is in neither,
  // so a Knight kills nobody at long range.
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
  // A character starting on a floor switch holds it pressed without moving its targets.
  if (currentWaypoint != nullptr && currentWaypoint->floorSwitch != nullptr) {
    Switch& plate = *currentWaypoint->floorSwitch;
    // The switch may not have run its own creation step yet, so its state machine is looked up here too.
    engine::Animator* plateAnim = plate.anim != nullptr ? plate.anim : plate.GetComponent<engine::Animator>();
    if (plateAnim != nullptr) {
      plateAnim->Play("Down");
    }
    // Set directly instead of through Activate, which would act on the targets.
    // ArrivedAtCurrentWaypoint tests this flag and leaves the plate alone while it is set.
    plate.isActivated = true;
  }
}

void Character::Start() {
  UpdateAnimStatus();
}

// Current and next start out as the same waypoint, the state a character is also in after each
// arrival. Without a start waypoint only the speed is taken and the place and facing keep their
// values.
void Character::Initialize() {
  speed = GameManager::GameSpeed;
  if (startWaypoint != nullptr) {
    currentWaypoint = startWaypoint;
    nextWaypoint = startWaypoint;
    currentDirection = startDirection;
    UpdateOrientation();
  }
}

// The enumerator's value counts quarter turns, so a value of 3 gives a yaw of 270 degrees.
// PlayDieAnimation relies on the same numbering.
void Character::UpdateOrientation() {
  const auto quarters = static_cast<float>(static_cast<std::int32_t>(currentDirection));
  transform().SetLocalRotation(engine::Quaternions::Yaw(quarters * 90.0f));
}

void Character::FacePoint(const engine::Vector3& point) {
  const engine::Vector3 from = transform().position();
  const engine::Vector3 flat(point.x - from.x, 0.0f, point.z - from.z);
  // A point straight above or below leaves no horizontal direction to look along, so the rotation
  // is kept; currentDirection is still read back from it.
  if (engine::Vector3Utils::SqrMagnitude(flat) > 0.0f) {
    transform().SetRotation(engine::Quaternions::LookRotation(flat));
  }
  currentDirection = DirectionUtils::GetDirection(transform().rotation());
}

void Character::Update() {
  gameRelativeSpeed = GameManager::GameSpeedMultiplier;
  // The animator is written only when the multiplier changes. Both stored values start at 1, so a
  // game that begins at another speed is picked up in the first frame.
  if (gameRelativeSpeed != previousGameRelativeSpeed) {
    if (anim != nullptr) {
      anim->speed = gameRelativeSpeed;
    }
    previousGameRelativeSpeed = gameRelativeSpeed;
  }
  // A dead character must get no further than this: the steps below would lift a falling body back
  // onto its plate or carry it on to its next waypoint.
  if (isDead) {
    return;
  }
  // The height is settled before the walk because Walk interpolates from the current position,
  // height included. When an arrival snaps the character to the waypoint's own height, the next
  // frame's call lifts it onto the plate again.
  AdjustYposition();
  Walk();
}

void Character::AdjustYposition() {
  if (currentWaypoint == nullptr) {
    return;
  }
  // Floor plates first; a rotating platform, tested after, wins when both apply. x and z never change.
  engine::Vector3 here = transform().position();
  const engine::Vector3 own = currentWaypoint->transform().position();
  // Exact comparison works because Walk copies the waypoint's coordinates on arrival. Once a step
  // has moved the character off them, the plate it is leaving no longer sets its height.
  const bool onOwn = here.x == own.x && here.z == own.z;
  // The limit is about 0.45 units, the root of 0.2. At rest the next waypoint is normally the
  // current one, so this holds there too.
  const bool nearNext = nextWaypoint != nullptr && engine::Vector3Utils::SqrMagnitude(
                                                       nextWaypoint->transform().position() - here) <
                                                       kPlateApproachSqrDistance;
  if (currentWaypoint->floorSwitch != nullptr && onOwn) {
    here.y = currentWaypoint->floorSwitch->GetDisplacementY();
    transform().SetPosition(here);
  } else if (nearNext && nextWaypoint->floorSwitch != nullptr) {
    here.y = nextWaypoint->floorSwitch->GetDisplacementY();
    transform().SetPosition(here);
  }
  if (currentWaypoint->rotateWaypoint != nullptr && onOwn) {
    transform().SetPosition({here.x, kPlatformHeight, here.z});
  } else if (nearNext && nextWaypoint->rotateWaypoint != nullptr) {
    transform().SetPosition({here.x, kPlatformHeight, here.z});
  }
}

void Character::Walk() {
  if (!move || nextWaypoint == nullptr || !nextWaypoint->CharacterCanGo(this)) {
    return;
  }
  const engine::Vector3 target = nextWaypoint->transform().position();
  // A share of the remaining distance, not a fixed length: at speed 5, multiplier 1 and a 0.02 s
  // frame it is 0.1, so a unit step covers 0.1, then 0.09, and so on. The steps keep shrinking,
  // which is why arrival needs a threshold, about 0.07 units, instead of equality.
  const float fraction = speed * GameManager::GameSpeedMultiplier * engine::Time::deltaTime();
  const engine::Vector3 position = engine::Vector3Utils::Lerp(transform().position(), target, fraction);
  if (engine::Vector3Utils::SqrMagnitude(target - position) >= kArrivalSqrDistance) {
    transform().SetPosition(position);
    return;
  }
  transform().SetPosition(target);
  // Cleared before the break and the arrival hook run, so that a new walk started from either of
  // them is not cancelled here. Both also need currentWaypoint to name the new place already.
  move = false;
  currentWaypoint = nextWaypoint;
  if (currentWaypoint->IsBreakable() && !HeroIsDead()) {
    currentWaypoint->Break();  // a break to zero makes the occupant fall; the arrival still runs
  }
  ArrivedAtCurrentWaypoint();
}

void Character::ArrivedAtCurrentWaypoint() {
  if (currentWaypoint->floorSwitch != nullptr && !currentWaypoint->floorSwitch->isActivated) {
    currentWaypoint->floorSwitch->Activate();
  }
}

void Character::Die(Direction attackDirection, bool shortRange, bool killedByMagicSpell) {
  StartCoroutine(DieCo(attackDirection, shortRange, killedByMagicSpell));
}

void Character::Fall() {
  StartCoroutine(FallCo());
}

// A character without a model state machine ignores triggers, so callers need no check of their
// own.
void Character::SetTrigger(const char* trigger) {
  if (anim != nullptr) {
    anim->SetTrigger(trigger);
  }
}

void Character::PlayShortAttackAnimation() {
  SetTrigger(IsKnight() ? "SwordAttack" : "Attack");
}

void Character::PlayLongDistanceAttackAnimation() {
  SetTrigger(IsWizard() ? "Spell" : "Throw");
}

// Both directions are quarter turns from 0 to 3, so their difference modulo 4 tells the side. A
// victim facing 0 and struck by an attack travelling 2 is hit head-on and falls backward. A
// difference of 1 keeps the defaults, DieRight and 0.85 s; DieLeft changes only the trigger.
void Character::PlayDieAnimation(Direction attackDirection) {
  const auto d = static_cast<std::int32_t>(currentDirection);
  const auto a = static_cast<std::int32_t>(attackDirection);
  const char* trigger = "DieRight";
  float thudDelay = 0.85f;
  if (a == d) {
    trigger = "DieForward";  // struck from behind
    thudDelay = 1.35f;
  } else if (a == (d + 2) % 4) {
    trigger = "DieBackward";  // struck from the front
    thudDelay = 0.7f;
  } else if (a == (d + 3) % 4) {
    trigger = "DieLeft";
  }
  SetTrigger(trigger);
  // The thud follows the start of the death animation by a fixed time, whatever the game speed.
  if (SoundManager::Instance != nullptr) {
    SoundManager::Instance->PlayBodyFall(transform().position(), thudDelay);
  }
}

void Character::StartFalling() {
  SetTrigger("Fall");
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  // Covers a character whose creation step has not provided a body.
  if (body == nullptr) {
    body = &gameObject().AddComponent<engine::Rigidbody>();
  }
  body->SetEnabled(true);
  // A higher multiplier means less drag and a quicker fall: 2.5 at a multiplier of 1, 1.25 at 2.
  body->drag = kFallDrag / GameManager::GameSpeedMultiplier;
}

engine::Coroutine Character::ThrowCo(Waypoint* waypointDest) {
  co_await engine::WaitForSeconds(kThrowRelease / GameManager::GameSpeedMultiplier);
  ObjectsPooler* pooler = ObjectsPooler::Instance;
  // Tested after the wait, because the pool and the thrower's waypoint are used as they are at the
  // moment of release.
  if (pooler == nullptr || waypointDest == nullptr || currentWaypoint == nullptr) {
    co_return;
  }
  engine::GameObject& projectile = IsWizard() ? (IsEnemy() ? pooler->GetEnemyWizardBolt() : pooler->GetHeroWizardBolt())
                                              : (IsEnemy() ? pooler->GetEnemyThiefDagger() : pooler->GetHeroThiefDagger());
  const engine::Vector3 up(0.0f, kThrowHeight, 0.0f);
  // Measured from the thrower's waypoint, not its model, so both ends of the flight get the same
  // lift. The forward offset follows the model's rotation, so the thrower has to face its victim
  // by the time of release.
  const engine::Vector3 start =
      currentWaypoint->transform().position() + up + kThrowForwardOffset * transform().forward();
  projectile.transform().SetPosition(start);
  projectile.transform().SetRotation(transform().rotation());
  // Both ends must be set for each throw: the mover derives its step and its arrival test from
  // them, and a pooled projectile still carries those of its last flight.
  if (auto* flight = projectile.GetComponent<MoveThrownObject>()) {
    flight->startPosition = start;
    flight->targetPosition = waypointDest->transform().position() + up;
  }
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
  // Sent after both flags, so the state machine has their new values when it handles the trigger.
  anim->SetTrigger("Idle");
}

// This character is the victim and the argument the attacker; swapping them asks a different
// question, as the masks belong to the victim.
bool Character::CanBeKilledBy(const Character& otherCharacter) const {
  if (currentWaypoint == nullptr || otherCharacter.currentWaypoint == nullptr) {
    return false;
  }
  const engine::Vector3 victim = currentWaypoint->transform().position();
  const engine::Vector3 attacker = otherCharacter.currentWaypoint->transform().position();
  const engine::Vector3 delta = victim - attacker;
  const float sqrDistance = engine::Vector3Utils::SqrMagnitude(delta);
  if (sqrDistance <= kShortRangeSqrDistance) {
    // Two waypoints can lie side by side without a link. Only the Thief against Knight pair is
    // refused there; other pairs go straight to the mask.
    if (IsKnight() && otherCharacter.IsThief() && !currentWaypoint->IsNeighbour(otherCharacter.currentWaypoint)) {
      return false;
    }
    // The default mask holds Knight and Thief, 3, so a Wizard cannot kill at this range unless the
    // mask is changed.
    return ClassSetContains(canBeKilledBy_ShortDistance, otherCharacter.characterClass);
  }
  // No upper distance and no line between the two is tested here, only the class.
  return ClassSetContains(canBeKilledBy_LongDistance, otherCharacter.characterClass);
}

bool Character::CanKillLongRange() const {
  return IsThief() || IsWizard();
}

// The flag does more than light the marker: UpdateAnimStatus reads it to tell the selected hero,
// and Player::TryMoveToWaypoint takes it on an occupant as leave for a ranged kill. The model's
// "Inactive" flag changes only at the next UpdateAnimStatus.
void Character::Highlight(bool highlight) {
  highlighted = highlight;
  if (highlightedAnim != nullptr) {
    highlightedAnim->SetBool("Active", highlight);
  }
}

}  // namespace game
