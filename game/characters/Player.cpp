// Hero taps, walk start, arrival, the goal and the hero's death and fall.
#include "game/characters/Player.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Vector3Utils.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/board/DirectionUtils.h"
#include "game/board/Waypoint.h"
#include "game/characters/BasicEnemy.h"
#include "game/content/ContentTemplates.h"
#include "game/content/OutsideLevel.h"
#include "game/hints/LevelSolutionManager.h"
#include "game/mechanics/Collectible.h"
#include "game/mechanics/Switch.h"
#include "game/persistence/PlayerDataSaveLoad.h"
#include "game/support/AnalyticsInit.h"
#include "game/turns/GameManager.h"
#include "game/ui/DeathNotice.h"
#include "game/ui/DeathWords.h"

namespace game {
namespace {
// Seconds at a GameSpeedMultiplier of 1 between a blow and the hero's reaction to it. DieCo
// divides the wait by the multiplier, so at 2 the distant wait of 0.3 becomes 0.15.
constexpr float kMeleeReactionWait = 0.1f;
constexpr float kDistantReactionWait = 0.3f;
constexpr float kDeathAnimationWait = 2.0f;
constexpr float kFallWait = 0.5f;  // fixed: not scaled by the game speed
constexpr float kNextLevelWait = 1.0f;
// Handed to LoadLevel as it stands, not divided by the game speed.
constexpr float kLevelChangeTime = 1.0f;

SoundManager* Sounds() {
  return SoundManager::Instance;
}
}  // namespace

void Player::Awake() {
  Character::Awake();
  myCamera = engine::Camera::main();
}

// The base step runs for a dead hero too, since it also keeps the model's animation speed in step
// with the game; only the offscreen check is limited to a living one.
void Player::Update() {
  Character::Update();
  if (isDead) {
    return;
  }
  offscreenCheck.Check(*this, myCamera);
}

// Compares positions exactly, which works because arrival snaps the hero onto its waypoint. Height
// is left out because a raised plate can lift the hero while it stands still.
bool Player::IsMoving() const {
  if (currentWaypoint == nullptr) {
    return false;
  }
  const engine::Vector3 here = transform().position();
  const engine::Vector3 own = currentWaypoint->transform().position();
  return here.x != own.x || here.z != own.z;
}

// Returns true only when a step to a neighbour starts within this call, with or without a melee
// kill. A lever, a ranged kill and a straight-line walk return false, the last because its first
// step begins a frame later. The order of the tests matters: a neighbour is settled before the
// highlight is looked at, so an adjacent enemy is killed at short range or not at all.
bool Player::TryMoveToWaypoint(Waypoint* waypointDest) {
  Waypoint* own = currentWaypoint;
  if (isDead || waypointDest == nullptr || own == nullptr) {
    return false;
  }
  Character* occupant = waypointDest->characterOnWaypoint;
  if (waypointDest == own) {
    if (own->manualSwitch != nullptr) {
      PullLever(*own);
    }
    Epilogue(waypointDest);
    return false;
  }
  if (waypointDest->IsNeighbour(own)) {
    if (occupant == nullptr) {
      Step(*waypointDest);
      return true;
    }
    if (occupant->IsEnemy() && occupant->CanBeKilledBy(*this)) {
      MeleeKill(*waypointDest, *occupant);
      return true;
    }
    Epilogue(waypointDest);
    return false;
  }
  if (occupant != nullptr && occupant->highlighted) {
    // The turn controller highlighted it with the kill rules; range and line are not tested again.
    RangedKill(*waypointDest, *occupant);
    Epilogue(waypointDest);
    return false;
  }
  if (own->IsConnectedInStraightLine(waypointDest)) {
    StartStraightLineWalk(*own, *waypointDest);
    return false;
  }
  Epilogue(waypointDest);
  return false;
}

// Needs own.manualSwitch to be set. If none of the switch's meshes is enabled, the hero keeps its
// facing and the lever still works. The hero does not walk, so its own position is what gets
// reported as the finished step.
void Player::PullLever(Waypoint& own) {
  Switch& lever = *own.manualSwitch;
  // The hero turns to the lever's model: the first visible mesh among the switch's parts.
  std::vector<engine::MeshRenderer*> meshes;
  lever.gameObject().GetComponentsInChildren(meshes);
  for (const engine::MeshRenderer* mesh : meshes) {
    if (mesh->enabled()) {
      FacePoint(mesh->transform().position());
      break;
    }
  }
  SetTrigger("Switch");
  lever.Activate();
  if (Sounds() != nullptr) {
    Sounds()->PlayLeverActivated(transform().position());
  }
  ReportStepToSolution(transform().position());
}

void Player::Step(Waypoint& waypointDest) {
  nextWaypoint = &waypointDest;
  // The last arrival set "Idle"; if that trigger is still pending it could cut into the run, so it
  // is cleared before "Run" is set.
  if (anim != nullptr) {
    anim->ResetTrigger("Idle");
  }
  SetTrigger("Run");
  if (Sounds() != nullptr) {
    Sounds()->PlayCharacterRun(transform().position());
  }
  Move();
}

void Player::MeleeKill(Waypoint& waypointDest, Character& victim) {
  nextWaypoint = &waypointDest;
  // The victim leaves its waypoint at once, so the hero can walk onto it.
  victim.Die(GetDirection(waypointDest), true, false);
  PlayShortAttackAnimation();
  if (Sounds() != nullptr) {
    if (IsThief()) {
      Sounds()->PlayKnifeSlash(transform().position());
    } else if (IsKnight()) {
      Sounds()->PlaySwordSlash(transform().position());
    }
  }
  Move();
}

// The hero stays where it is, so the victim's waypoint is reported as the finished step. The
// projectile decides nothing: the victim is already dead when Die returns, while the throw is
// still under way.
void Player::RangedKill(Waypoint& waypointDest, Character& victim) {
  FacePoint(waypointDest.transform().position());
  // Replaces the quarter turn that FacePoint derived from the rotation with the one read from the
  // waypoint positions, the same direction that Die receives.
  currentDirection = GetDirection(waypointDest);
  StartCoroutine(ThrowCo(&waypointDest));
  PlayLongDistanceAttackAnimation();
  if (Sounds() != nullptr) {
    if (IsThief()) {
      Sounds()->PlayKnifeThrown(transform().position());
    } else if (IsWizard()) {
      Sounds()->PlayMagicSpell(transform().position());
    }
  }
  victim.Die(GetDirection(waypointDest), false, IsWizard());
  ReportStepToSolution(waypointDest.transform().position());
}

// The final destination goes to the turn controller, while the coroutine gets only the point one
// direction vector away from the hero's own waypoint.
void Player::StartStraightLineWalk(Waypoint& own, Waypoint& waypointDest) {
  GameManager::Instance->SetTargetDestination(&waypointDest);
  const engine::Vector3 firstStep =
      own.transform().position() +
      DirectionUtils::GetDirectionVector(own.GetDirectionToWaypointInStraightLine(waypointDest));
  StartCoroutine(StartNewMoveCo(firstStep));
}

// Common ending for taps that start no walk: refreshes the model's flags, drops any queued
// destination and offers information about an enemy still standing on the tapped waypoint.
// waypointDest must not be null.
void Player::Epilogue(Waypoint* waypointDest) {
  UpdateAnimStatus();
  GameManager* game = GameManager::Instance;
  if (game == nullptr) {
    return;
  }
  game->ResetTargetDestination();
  // After a ranged kill the victim has already left, so no information is offered for it.
  Character* occupant = waypointDest->characterOnWaypoint;
  if (occupant != nullptr && occupant->IsEnemy()) {
    game->TryShowEnemyInfo(static_cast<BasicEnemy*>(occupant));
  }
}

void Player::ReportStepToSolution(const engine::Vector3& stepDone) const {
  if (LevelSolutionManager* solution = LevelSolutionManager::Instance; solution != nullptr && solution->showSolution) {
    solution->CheckIfStepFinished(stepDone);
  }
}

// Only sets the walk up; Character::Update carries it out while `move` is set. The direction and
// previousWaypoint are taken first, while currentWaypoint still names the place being left.
// Occupancy changes here, at the start of the walk, not on arrival.
void Player::Move() {
  if (nextWaypoint == nullptr || currentWaypoint == nullptr) {
    return;
  }
  FacePoint(nextWaypoint->transform().position());
  currentDirection = GetDirection(*nextWaypoint);
  previousWaypoint = currentWaypoint;
  move = true;
  currentWaypoint->RemoveCharacter(false);
  nextWaypoint->SetCharacter(this);
}

// Directions follow the board's axes: smaller z is Down, larger z Up, smaller x Left, larger x
// Right. From (2, 0, 3) to (2, 0, 1) x is equal and 3 > 1, giving Down; to (5, 0, 3) z is equal
// and 2 > 5 fails, giving Right.
Direction Player::GetDirection(const Waypoint& otherWaypoint) const {
  const engine::Vector3 c = currentWaypoint->transform().position();
  const engine::Vector3 o = otherWaypoint.transform().position();
  if (c.x == o.x && c.z > o.z) {
    return Direction::Down;
  }
  if (c.z != o.z) {
    return Direction::Up;
  }
  return c.x > o.x ? Direction::Left : Direction::Right;
}

void Player::ArrivedAtCurrentWaypoint() {
  Character::ArrivedAtCurrentWaypoint();
  if (currentWaypoint->collectible != nullptr) {
    currentWaypoint->collectible->Collected();
    // Cleared so that a later visit to this waypoint does not collect it again.
    currentWaypoint->collectible = nullptr;
  }
  GameManager* game = GameManager::Instance;
  if (currentWaypoint->isTheGoal) {
    if (game != nullptr) {
      game->levelCleared = true;
      // The walk ends here: a destination queued beyond the goal is dropped.
      game->ResetTargetDestination();
    }
    SetTrigger("Victory");
    if (Sounds() != nullptr) {
      Sounds()->PlayVictory();
    }
    StartCoroutine(GoToNextLevelCo());
    if (game != nullptr) {
      game->HidePlayerDestinationAnim();
    }
    // Leaves before PlayerMoved, so reaching the goal is not reported to the turn controller as a
    // finished move.
    return;
  }
  SetTrigger("Idle");
  if (game != nullptr) {
    game->PlayerMoved();
  }
}

// The destination is taken by value because the coroutine outlives the caller's local vector. The
// turn controller is looked up after the wait, as it may be gone by then.
engine::Coroutine Player::StartNewMoveCo(engine::Vector3 destination) {
  co_await engine::WaitForNextFrame();
  if (GameManager::Instance != nullptr) {
    GameManager::Instance->MovePlayer(destination);
  }
}

engine::Coroutine Player::GoToNextLevelCo() {
  co_await engine::WaitForSeconds(kNextLevelWait / GameManager::GameSpeedMultiplier);
  if (OutsideLevel::Playing()) {
    // Played from outside the campaign: no progress to save and no next level; back to where it was
    // started from.
    if (GameManager::Instance != nullptr) {
      GameManager::Instance->LoadLevel(0, kLevelChangeTime);
    }
    co_return;
  }
  // Set only past the check above, so a level played from outside does not request the intro.
  GameManager::DoLevelIntro = true;
  const int level = engine::SceneManager::Get().GetActiveSceneIndex();
  // A world of the rules alone (the solver's) has nobody's progress to save and nothing to report.
  if (!ContentTemplates::RulesOnly()) {
    try {
      PlayerDataSaveLoad::Instance().SetClearedLevel(level);
    } catch (const std::exception& ex) {
      // Whatever goes wrong with the save, the player is not left standing on the goal.
      engine::Log::Error(std::string("The cleared level could not be saved: ") + ex.what());
    }
    AnalyticsInit::LogLevelEvent(engine::AnalyticsService::kEventLevelEnd, level);
  }
  if (GameManager::Instance != nullptr) {
    GameManager::Instance->LoadLevel(level + 1, kLevelChangeTime);
  }
}

engine::Coroutine Player::DieCo(Direction attackDirection, bool shortRange, bool killedByMagicSpell) {
  isDead = true;
  Highlight(false);
  if (GameManager::Instance != nullptr) {
    GameManager::Instance->PlayerDied();
  }
  // The hero stays the occupant of its waypoint.
  co_await engine::WaitForSeconds((shortRange ? kMeleeReactionWait : kDistantReactionWait) /
                                  GameManager::GameSpeedMultiplier);
  PlayDieAnimation(attackDirection);
  if (Sounds() != nullptr) {
    if (killedByMagicSpell) {
      Sounds()->PlaySpellExplosion(transform().position());
    } else {
      Sounds()->PlayBodyHit(transform().position());
    }
  }
  co_await engine::WaitForSeconds(kDeathAnimationWait / GameManager::GameSpeedMultiplier);
  if (GameManager::Instance != nullptr) {
    // The active scene's own index restarts the same level.
    GameManager::Instance->LoadLevel(engine::SceneManager::Get().GetActiveSceneIndex(), kLevelChangeTime);
  }
}

engine::Coroutine Player::FallCo() {
  DeathNotice::Tell(DeathWords::Fell(characterClass));
  // Must hold before the next Update: a living character is kept on its plate and walked onward,
  // which would work against the fall.
  isDead = true;
  Highlight(false);
  if (GameManager::Instance != nullptr) {
    GameManager::Instance->PlayerDied();
  }
  StartFalling();
  co_await engine::WaitForSeconds(kFallWait);
  if (GameManager::Instance != nullptr) {
    GameManager::Instance->LoadLevel(engine::SceneManager::Get().GetActiveSceneIndex(), kLevelChangeTime);
  }
}

}  // namespace game
