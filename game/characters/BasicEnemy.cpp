// Enemy planning, chasing, walking, turning, attacks, deaths and falls.
#include "game/characters/BasicEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/Animator.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/audio/SoundManager.h"
#include "game/board/DirectionUtils.h"
#include "game/board/Waypoint.h"
#include "game/characters/Player.h"
#include "game/support/ObjectsPool.h"
#include "game/turns/GameManager.h"
#include "game/ui/DeathNotice.h"
#include "game/ui/DeathWords.h"

namespace game {
namespace {
// Runs an enemy from a stored plan, the pair of currentDirection and nextWaypoint. Move carries
// the plan out, and the arrival, rotation and waypoint-moved handlers first try an attack and plan
// again only when none is possible. A plan that changes the facing starts a turn coroutine, which
// tries an attack once more when it ends. An attack replaces the plan and the behaviour, while
// deaths and falls set isDead and free the waypoint before their first wait. Waits are divided by
// the game speed multiplier.
constexpr float kTurnDuration = 0.35f;
constexpr float kMeleeReactionWait = 0.1f;
constexpr float kDistantReactionWait = 0.3f;
constexpr float kDeathLength = 3.0f;          // T: the death animation, blink included
// Works out to 2.5 seconds, leaving the last 0.5 seconds of the death for the blinks.
constexpr float kBlinkStart = kDeathLength * 2.5f / 3.0f;
constexpr float kBlinkOff = 0.02f;
constexpr int kBlinks = 3;
constexpr float kFallWait = 1.5f;

// Without a game manager the hero counts as alive.
bool HeroIsDead() {
  return GameManager::Instance != nullptr && GameManager::Instance->IsPlayerDead();
}

// Looks at existence and activity, not at occupants. Plans use this test, so a waypoint with a
// character on it can still be planned for, while CanGoOn decides whether it can be entered.
bool IsEnabled(const Waypoint* waypoint) {
  return waypoint != nullptr && waypoint->gameObject().activeInHierarchy();
}

// May be null, so callers test it before playing anything.
SoundManager* Sounds() {
  return SoundManager::Instance;
}
}  // namespace

void BasicEnemy::Awake() {
  Character::Awake();
  if (behaviorDisplayAnim != nullptr) {
    behaviorDisplayAnim->gameObject().SetActive(true);
    // Taken once, before any LateUpdate moves the display; LateUpdate uses it as a fixed world
    // offset.
    behaviorDisplayOffset = behaviorDisplayAnim->transform().localPosition();
  }
}

void BasicEnemy::LateUpdate() {
  if (behaviorDisplayAnim == nullptr) {
    return;
  }
  engine::Transform& own = transform();
  engine::Transform& display = behaviorDisplayAnim->transform();
  DisplayPlacement& last = displayPlacement;
  // The display's local position depends only on the enemy's pose (for a root enemy and its own child):
  // the same pose gives the same placement.
  const bool placed = last.valid && own.parent() == nullptr && display.parent() == &own &&
                      own.localPosition() == last.enemyPosition && own.localRotation() == last.enemyRotation &&
                      own.localScale() == last.enemyScale && display.localPosition() == last.displayLocalPosition;
  if (placed) {
    return;
  }
  // The offset is added in world axes, so the display keeps its place relative to the enemy when
  // the enemy turns instead of swinging round with it.
  display.SetPosition(own.position() + behaviorDisplayOffset);
  // The display's local position is read back after the move, so the exact comparison above holds
  // next frame unless something else has moved it.
  last = DisplayPlacement{own.localPosition(), own.localRotation(), own.localScale(), display.localPosition(), true};
}

void BasicEnemy::Start() {
  // A chaser's exclamation mark waits in the pool (filled after every creation step, once the pooler has
  // emptied it), so that seeing a hero in play builds nothing.
  if (behavior == Behavior::FollowPlayer && exclamationMarkTemplate != nullptr) {
    ObjectsPool::PreLoadInstances(*exclamationMarkTemplate, 1, nullptr);
  }
  // Needed separately from the plan below, which returns early for an enemy that does not move or
  // has no waypoint and would leave the animation state unset.
  UpdateAnimStatus();
  // Passing true makes a turning enemy begin by going straight on rather than by turning at once.
  UpdateNextWaypointAndDirection(true);
  if (anim != nullptr) {
    if (auto* mesh = anim->gameObject().GetComponentInChildren<engine::MeshRenderer>(true)) {
      enemyModel = &mesh->gameObject();
    }
  }
}

void BasicEnemy::UpdateAnimStatus() {
  Character::UpdateAnimStatus();
  if (behaviorDisplayAnim == nullptr) {
    return;
  }
  // A dead hero puts the display of all behaviours into the same state as an enemy that stays put.
  if (behavior == Behavior::DontMove || HeroIsDead()) {
    behaviorDisplayAnim->SetTrigger("DontMove");
    return;
  }
  switch (behavior) {
    case Behavior::TurnRight:
      behaviorDisplayAnim->SetTrigger("TurnRight");
      break;
    case Behavior::TurnLeft:
      behaviorDisplayAnim->SetTrigger("TurnLeft");
      break;
    case Behavior::StraightLine:
      behaviorDisplayAnim->SetTrigger("StraightLine");
      break;
    case Behavior::FollowPlayer:
      // The display differs once a hero has been spotted, so this method has to run again whenever
      // characterFollowing changes.
      behaviorDisplayAnim->SetTrigger(characterFollowing == nullptr ? "FollowPlayer" : "FollowPlayerSeen");
      break;
    case Behavior::PlayedByHuman:
    case Behavior::DontMove:
      break;
  }
}

void BasicEnemy::HideBehaviorDisplay() {
  if (behaviorDisplayAnim != nullptr) {
    behaviorDisplayAnim->SetTrigger("DontMove");
  }
}

// Excludes an enemy that stays put and a chaser, whose path depends on the hero. Every other
// behaviour gives true, PlayedByHuman included.
bool BasicEnemy::HasPredictableMovement() const {
  return behavior != Behavior::DontMove && behavior != Behavior::FollowPlayer;
}

bool BasicEnemy::CanGoOn(const Waypoint* waypoint) const {
  return waypoint != nullptr && waypoint->CharacterCanGo(this);
}

bool BasicEnemy::CanMoveToNextWaypoint() const {
  // CanGoOn comes first because it also rules out null. The neighbour test is repeated here since
  // links may have changed after the plan was made.
  return CanGoOn(nextWaypoint) && nextWaypoint->IsNeighbour(currentWaypoint);
}

// Null means there is nothing to attack, and CanAttackWaypoint accepts it as such, so callers pass
// the result on without testing it.
Waypoint* BasicEnemy::AttackableWaypoint(Direction direction) const {
  if (currentWaypoint == nullptr || GameManager::Instance == nullptr) {
    return nullptr;
  }
  return GameManager::Instance->GetNextAttackableWorldWaypoint(*currentWaypoint, direction);
}

// --- planning --------------------------------------------------------------------------------------------

void BasicEnemy::UpdateNextWaypointAndDirection(bool tryGoStraightAnyway) {
  if (currentWaypoint == nullptr || behavior == Behavior::DontMove) {
    return;
  }
  const Direction previousDirection = currentDirection;
  if (behavior == Behavior::FollowPlayer) {
    UpdateFollowPlayerBehavior();
  } else if (behavior == Behavior::StraightLine || tryGoStraightAnyway) {
    UpdateStraightLineBehavior();
  } else if (behavior == Behavior::TurnRight || behavior == Behavior::TurnLeft) {
    UpdateTurnBehavior();
  }
  // With the facing unchanged there is nothing to animate. Once the hero is dead, the turn is
  // skipped even if the plan changed the facing.
  if (currentDirection == previousDirection || HeroIsDead()) {
    UpdateAnimStatus();
    return;
  }
  StartCoroutine(TurnAnimationCo(previousDirection, currentDirection));
}

void BasicEnemy::UpdateStraightLineBehavior() {
  nextWaypoint = currentWaypoint->GetConnectedWaypoint(currentDirection);
  if (IsEnabled(nextWaypoint)) {
    return;
  }
  // The plan turns to what lies behind; only an enabled waypoint there turns the walker about. Otherwise
  // the facing stays and the plan holds the missing or disabled waypoint behind.
  const Direction back = DirectionUtils::GetOppositeDirection(currentDirection);
  nextWaypoint = currentWaypoint->GetConnectedWaypoint(back);
  if (IsEnabled(nextWaypoint)) {
    currentDirection = back;  // a U-turn at the dead end
  }
}

// Tries the turn first and takes it only if an enabled waypoint lies that way. Unlike the
// straight-line plan it never turns about at a dead end: nextWaypoint may end up null, and Move
// then asks for a new plan.
void BasicEnemy::UpdateTurnBehavior() {
  const Direction oldDirection = currentDirection;
  currentDirection = behavior == Behavior::TurnRight ? DirectionUtils::GetTurnRightDirection(oldDirection)
                                                     : DirectionUtils::GetTurnLeftDirection(oldDirection);
  nextWaypoint = currentWaypoint->GetConnectedWaypoint(currentDirection);
  if (IsEnabled(nextWaypoint)) {
    return;
  }
  // No turn possible: straight on, which may be missing too.
  currentDirection = oldDirection;
  nextWaypoint = currentWaypoint->GetConnectedWaypoint(currentDirection);
}

void BasicEnemy::UpdateFollowPlayerBehavior() {
  if (characterFollowing == nullptr) {
    LookForPlayer();
  } else {
    ChasePlayer();
  }
}

// Looks up to two waypoints ahead in the current facing. With nobody seen it returns before
// touching nextWaypoint or characterFollowing; the facing is never changed here.
void BasicEnemy::LookForPlayer() {
  Waypoint* first = currentWaypoint->GetConnectedWaypoint(currentDirection);
  Waypoint* seen = nullptr;
  if (CanGoOn(first)) {
    seen = first->GetConnectedWaypoint(currentDirection);
    if (!IsEnabled(seen)) {
      return;
    }
  } else if (first == nullptr) {
    return;
  } else {
    seen = first;  // a living character on the first waypoint blocks the view of the second
  }
  if (!seen->HasAPlayerOnIt()) {
    return;
  }
  // The step goes to the nearer waypoint even when the hero was seen on the second one.
  nextWaypoint = first;
  characterFollowing = seen->GetPlayerOnIt();
  PlayExclamationMark();
}

// Goes straight for a hero on a neighbouring waypoint, and otherwise follows its trail by stepping
// onto the waypoint it last left. For example, if the hero goes from B to C while the chaser
// stands on A next to B, the plan becomes B. Requires characterFollowing to be set.
void BasicEnemy::ChasePlayer() {
  const Character& hero = *characterFollowing;
  Waypoint* target = nullptr;
  if (hero.currentWaypoint != nullptr && hero.currentWaypoint->IsNeighbour(currentWaypoint)) {
    target = hero.currentWaypoint;
    nextWaypoint = target;
  } else {
    nextWaypoint = hero.previousWaypoint;
    if (!CanGoOn(nextWaypoint)) {
      nextWaypoint = nullptr;
      characterFollowing = nullptr;  // the trail is lost
      return;
    }
    target = nextWaypoint;
  }
  // Can fail only for the trail, since the other branch has already made the same test. A trail
  // waypoint out of reach ends the chase.
  if (!target->IsNeighbour(currentWaypoint)) {
    nextWaypoint = nullptr;
    characterFollowing = nullptr;
    return;
  }
  const engine::Vector3 to = target->transform().position();
  const engine::Vector3 from = currentWaypoint->transform().position();
  // Any difference in x decides before z is looked at. From (2, 0, 4) to (2, 0, 6) the x values
  // are equal and z grows, so the facing is Up. Waypoints of one column must therefore share
  // exactly the same x.
  if (to.x != from.x) {
    currentDirection = to.x > from.x ? Direction::Right : Direction::Left;
  } else {
    currentDirection = to.z > from.z ? Direction::Up : Direction::Down;
  }
}

// Lets an idle chaser look ahead outside its own planning. One that already follows somebody is
// left out, so the exclamation mark is not repeated. No turn is needed, because looking keeps the
// facing.
void BasicEnemy::UpdateFollowPlayerBehaviorIfApplicable() {
  if (isDead || behavior != Behavior::FollowPlayer || characterFollowing != nullptr || currentWaypoint == nullptr) {
    return;
  }
  LookForPlayer();
  if (characterFollowing != nullptr) {
    UpdateAnimStatus();
  }
}

void BasicEnemy::PlayExclamationMark() {
  if (exclamationMarkTemplate != nullptr) {
    engine::GameObject& mark = ObjectsPool::GetInstance(*exclamationMarkTemplate, nullptr);
    mark.transform().SetPosition(transform().position());
    mark.transform().SetRotation(transform().rotation());
    if (auto* markAnim = mark.GetComponentInChildren<engine::Animator>()) {
      // Keeps the mark's animation in step with the waits, which are scaled by the same
      // multiplier.
      markAnim->speed = GameManager::GameSpeedMultiplier;
    }
  }
  if (Sounds() != nullptr) {
    Sounds()->PlayExclamationMark(transform().position());
  }
}

// --- walking and turning ---------------------------------------------------------------------------------

void BasicEnemy::Move() {
  if (isDead || HeroIsDead()) {
    return;
  }
  if (behavior != Behavior::DontMove && behavior != Behavior::FollowPlayer && currentWaypoint != nullptr) {
    // Walkers follow what is linked ahead now, which may have changed since they planned.
    nextConnectedWaypoint = currentWaypoint->GetConnectedWaypoint(currentDirection);
    if (nextWaypoint == nullptr || nextWaypoint != nextConnectedWaypoint) {
      nextWaypoint = nextConnectedWaypoint;
    }
  }
  if (CanMoveToNextWaypoint()) {
    if (anim != nullptr) {
      anim->ResetTrigger("Idle");
    }
    SetTrigger("Run");
    HideBehaviorDisplay();
    move = true;
    Highlight(false);
    // Occupancy passes to the next waypoint at the start of the walk, not on arrival, so an enemy
    // that moves later already finds the old waypoint free and the new one taken.
    currentWaypoint->RemoveCharacter(false);
    nextWaypoint->SetCharacter(this);
    if (GameManager::Instance != nullptr) {
      GameManager::Instance->ElementOrEnemyMoving();
    }
    if (Sounds() != nullptr) {
      Sounds()->PlayCharacterRun(transform().position());
    }
    return;
  }
  if (behavior == Behavior::FollowPlayer || (nextWaypoint == nullptr && behavior != Behavior::DontMove)) {
    UpdateNextWaypointAndDirection(false);
  }
  // A walker whose next waypoint holds a living character simply waits.
}

void BasicEnemy::ArrivedAtCurrentWaypoint() {
  Character::ArrivedAtCurrentWaypoint();
  // The attack comes before planning because it sets nextWaypoint and behavior itself, and a plan
  // made afterwards would overwrite that target.
  if (!TryAttackWaypoint(AttackableWaypoint(currentDirection))) {
    UpdateNextWaypointAndDirection(false);
  }
  if (GameManager::Instance != nullptr) {
    GameManager::Instance->ElementOrEnemyMovementFinished();
  }
}

void BasicEnemy::ArrivedAtNewRotation() {
  Character::ArrivedAtNewRotation();
  // A chaser that has been rotated faces another way, so it drops its target and plan and has to
  // spot the hero anew.
  if (behavior == Behavior::FollowPlayer && characterFollowing != nullptr) {
    characterFollowing = nullptr;
    nextWaypoint = nullptr;
  }
  if (!TryAttackWaypoint(AttackableWaypoint(currentDirection))) {
    // True keeps a turning enemy on its new facing, where false would make it turn again straight
    // away.
    UpdateNextWaypointAndDirection(true);
  }
}

void BasicEnemy::WaypointMoved() {
  if (!TryAttackWaypoint(AttackableWaypoint(currentDirection))) {
    UpdateNextWaypointAndDirection(false);
  }
}

// Plays the turn for a facing that has already changed and reports its start and finish to the
// game manager, so both calls must stay on every path. At a speed multiplier of 2 the wait is
// 0.175 seconds.
engine::Coroutine BasicEnemy::TurnAnimationCo(Direction previousDirection, Direction newDirection) {
  if (GameManager::Instance != nullptr) {
    GameManager::Instance->ElementOrEnemyMoving();
  }
  if (newDirection == DirectionUtils::GetTurnRightDirection(previousDirection)) {
    SetTrigger("TurnRight");
  } else if (newDirection == DirectionUtils::GetTurnLeftDirection(previousDirection)) {
    SetTrigger("TurnLeft");
  } else {
    SetTrigger("uTurn");
  }
  if (Sounds() != nullptr) {
    Sounds()->PlayCharacterTurn(transform().position());
  }
  co_await engine::WaitForSeconds(kTurnDuration / GameManager::GameSpeedMultiplier);
  // The facing changed when the plan was made; only the model's rotation waited for the animation.
  UpdateOrientation();
  if (anim != nullptr) {
    anim->Play("idle");
  }
  // An enemy that died during the wait does not attack, since CanAttackWaypoint tests isDead.
  // After an attack the status update is skipped, which leaves the behaviour display hidden.
  if (!TryAttackWaypoint(AttackableWaypoint(newDirection))) {
    UpdateAnimStatus();
  }
  if (GameManager::Instance != nullptr) {
    GameManager::Instance->ElementOrEnemyMovementFinished();
  }
}

// --- attacks ---------------------------------------------------------------------------------------------

bool BasicEnemy::CanAttackNextAttackableWaypoint() const {
  return CanAttackWaypoint(AttackableWaypoint(currentDirection));
}

// Does not check for a victim: call it only after CanAttackNextAttackableWaypoint returned true,
// or the animation plays and the behaviour changes with nobody hit.
void BasicEnemy::AttackNextAttackableWaypoint() {
  AttackWaypoint(AttackableWaypoint(currentDirection));
}

bool BasicEnemy::CanAttackWaypoint(const Waypoint* tentativeAttackWaypoint) const {
  if (isDead || tentativeAttackWaypoint == nullptr || HeroIsDead()) {
    return false;
  }
  // Knights strike neighbouring waypoints only; the other classes may also attack from a distance.
  if (IsKnight() && !tentativeAttackWaypoint->IsNeighbour(currentWaypoint)) {
    return false;
  }
  const Player* hero = tentativeAttackWaypoint->GetPlayerOnIt();
  return hero != nullptr && hero->CanBeKilledBy(*this) && !hero->IsDead();
}

bool BasicEnemy::TryAttackWaypoint(Waypoint* tentativeAttackWaypoint) {
  if (!CanAttackWaypoint(tentativeAttackWaypoint)) {
    return false;
  }
  AttackWaypoint(tentativeAttackWaypoint);
  return true;
}

void BasicEnemy::AttackWaypoint(Waypoint* attackWaypoint) {
  if (attackWaypoint == nullptr || currentWaypoint == nullptr) {
    return;
  }
  const bool melee = currentWaypoint->IsNeighbour(attackWaypoint);
  const engine::Vector3 position = transform().position();
  if (melee) {
    // The enemy walks onto the victim's waypoint once the victim is dead, which its death marks at once.
    // Neither waypoint's occupant changes and this walk is not counted.
    PlayShortAttackAnimation();
    // Sets the walk directly instead of going through Move, which would refuse to act once the
    // hero is dead.
    nextWaypoint = attackWaypoint;
    move = true;
    if (Sounds() != nullptr) {
      if (IsThief()) {
        Sounds()->PlayKnifeSlash(position);
      } else if (IsKnight()) {
        Sounds()->PlaySwordSlash(position);
      }
    }
  } else {
    PlayLongDistanceAttackAnimation();
    if (Sounds() != nullptr) {
      if (IsThief()) {
        Sounds()->PlayKnifeThrown(position);
      } else if (IsWizard()) {
        Sounds()->PlayMagicSpell(position);
      }
    }
    // A ranged attacker stays where it is: neither move nor nextWaypoint is set on this branch.
    StartCoroutine(ThrowCo(attackWaypoint));
  }
  if (highlightedAnim != nullptr) {
    highlightedAnim->Play("Invisible");
  }
  HideBehaviorDisplay();
  // Whatever it did before, an enemy that has attacked is a straight-line walker from now on,
  // including one that used to stay put or chase.
  behavior = Behavior::StraightLine;
  Highlight(false);
  if (Player* hero = attackWaypoint->GetPlayerOnIt()) {
    DeathNotice::Tell(DeathWords::Killed(characterClass, hero->characterClass, melee));
    hero->Die(currentDirection, melee, IsWizard());
  }
}

// --- deaths and falls ------------------------------------------------------------------------------------

engine::Coroutine BasicEnemy::DieCo(Direction attackDirection, bool shortRange, bool killedByMagicSpell) {
  // Set before the first wait, so that a dying enemy no longer moves or attacks while its
  // animation plays.
  isDead = true;
  Highlight(false);
  HideBehaviorDisplay();
  // Off the board at once, so the attacker can walk onto the waypoint.
  if (currentWaypoint != nullptr) {
    currentWaypoint->RemoveCharacter(!shortRange);
  }
  if (!shortRange && GameManager::Instance != nullptr) {
    GameManager::Instance->EnemyKilledFromDistance();
  }
  const float speedFactor = GameManager::GameSpeedMultiplier;
  // The reaction is delayed by 0.1 seconds for a close attack and 0.3 for a distant one, at normal
  // speed.
  co_await engine::WaitForSeconds((shortRange ? kMeleeReactionWait : kDistantReactionWait) / speedFactor);
  PlayDieAnimation(attackDirection);
  if (Sounds() != nullptr) {
    if (killedByMagicSpell) {
      Sounds()->PlaySpellExplosion(transform().position());
    } else if (!shortRange) {
      Sounds()->PlayBodyHit(transform().position());
    }
  }
  co_await engine::WaitForSeconds(kBlinkStart / GameManager::GameSpeedMultiplier);
  for (int i = 0; i < kBlinks; ++i) {
    // Start leaves enemyModel null when there is no animator or mesh; the death then keeps its
    // timing but does not blink.
    if (enemyModel != nullptr) {
      enemyModel->SetActive(false);
    }
    co_await engine::WaitForSeconds(kBlinkOff / GameManager::GameSpeedMultiplier);
    if (enemyModel != nullptr) {
      enemyModel->SetActive(true);
    }
    // Splits the remaining 0.5 seconds over three blinks, about 0.167 each. The 0.02 seconds
    // switched off come on top, so the death lasts about 3.06 seconds after the reaction.
    co_await engine::WaitForSeconds((kDeathLength - kBlinkStart) / kBlinks / GameManager::GameSpeedMultiplier);
  }
  // It stays in the turn controller's list; the enemies' phase skips switched-off enemies.
  gameObject().SetActive(false);
}

// Follows the same order as a death, dead and off the board before any wait, but with no reaction
// delay, death animation or blinking. The enemy is switched off after 1.5 seconds at normal speed.
engine::Coroutine BasicEnemy::FallCo() {
  isDead = true;
  Highlight(false);
  HideBehaviorDisplay();
  if (currentWaypoint != nullptr) {
    currentWaypoint->RemoveCharacter(false);
  }
  StartFalling();
  co_await engine::WaitForSeconds(kFallWait / GameManager::GameSpeedMultiplier);
  gameObject().SetActive(false);
}

}  // namespace game
