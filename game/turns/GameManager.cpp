// Level setup, the turn sequence, position lookup, link rebuilding and level loading.
#include "game/turns/GameManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Vector3Utils.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Application.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "game/audio/SoundManager.h"
#include "game/board/DirectionUtils.h"
#include "game/board/Waypoint.h"
#include "game/camera/CameraController.h"
#include "game/camera/RefusedTapCue.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/Player.h"
#include "game/content/OutsideLevel.h"
#include "game/hints/LevelSolutionManager.h"
#include "game/mechanics/Switch.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/support/AnalyticsInit.h"
#include "game/ui/CharacterInfoPanel.h"
#include "game/ui/ScreenFader.h"

namespace game {
namespace {
// Runs one scene's turn-based play: it gathers the tagged waypoints, enemies and heroes, turns
// taps into hero steps, lets the enemies answer, and schedules the next scene. A tap enters
// through MovePlayer; the hero's arrival (PlayerMoved) or the last counted movement
// (ElementOrEnemyMovementFinished) then runs a kill check and, when an answer is owed, the enemy
// phase. A closing turn renews the highlights and feeds a queued destination back into MovePlayer,
// so a long walk is a chain of ordinary turns. The handlers share the movement counter, the
// owed-answer flag, the queued destination and the dead flag, and rely on each raise of the
// counter being matched by one lowering.
constexpr int kTargetFrameRate = 60;
constexpr Direction kDirections[] = {Direction::Up, Direction::Down, Direction::Right, Direction::Left};
// Has to equal the initial value of `targetDestination` in the header. If only one of them
// changed, a new controller would report a queued walk and IsReadyForInput would stay false.
const engine::Vector3 kNoDestination{1.0f, 1.0f, 1.0f};
constexpr float kMarkerLift = 0.01f;
constexpr float kPlateLift = 0.034f;  // a floor switch's plate or a rotating platform
constexpr float kDistantKillCheckDelay = 1.0f;

// True also means that Instance is set, so callers use it afterwards without a null test of their
// own.
bool ShowingSolution() {
  return LevelSolutionManager::Instance != nullptr && LevelSolutionManager::Instance->showSolution;
}
}  // namespace

// The camera controller is looked up before the closing SetCameraPosition, which forwards the
// position only when a controller was found.
void GameManager::Awake() {
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  Instance = this;
  if (engine::Camera* camera = engine::Camera::main()) {
    cameraController = camera->GetComponent<CameraController>();
  }
  CollectWaypoints();
  CollectEnemies();
  ChooseStartingHero();
  if (player != nullptr) {
    SetCameraPosition(player->transform().position(), true);
  }
}

// An object without the component is left out of both lists, so the two stay parallel. A
// waypoint's place in `waypoints` also decides which one wins when several stand at one position.
void GameManager::CollectWaypoints() {
  for (engine::GameObject* object : gameObject().scene().FindGameObjectsWithTag("Waypoint")) {
    Waypoint* waypoint = object->GetComponent<Waypoint>();
    if (waypoint == nullptr) {
      engine::Log::Warning("\"" + object->name() + "\" is tagged \"Waypoint\" but has no Waypoint; it is left out");
      continue;
    }
    waypointsObjects.push_back(object);
    waypoints.push_back(waypoint);
  }
  // The locator is filled once the list is complete. Connect uses the indices it hands back as
  // subscripts into `waypoints`, so that list must not be reordered afterwards.
  waypointLocator.Reset(waypoints);
  // Room for the four sides with a few waypoints stacked on each, so linking a moved waypoint in play
  // allocates nothing.
  neighbourScratch.reserve(16);
}

// The two lists are filled in step, but MoveEnemies later sorts `enemies` alone, so after the
// first enemy phase one index no longer names the same enemy in both.
void GameManager::CollectEnemies() {
  for (engine::GameObject* object : gameObject().scene().FindGameObjectsWithTag("Enemy")) {
    BasicEnemy* enemy = object->GetComponent<BasicEnemy>();
    if (enemy == nullptr) {
      engine::Log::Warning("\"" + object->name() + "\" is tagged \"Enemy\" but has no BasicEnemy; it is left out");
      continue;
    }
    enemiesObjects.push_back(object);
    enemies.push_back(enemy);
  }
  levelHasEnemies = !enemies.empty();
  movedEnemies.reserve(enemies.size());  // the enemy phases of play reuse this room
}

// A lone hero is taken whether or not it is flagged as the start hero. Among several, the first
// flagged one wins; with none flagged, `player` stays null, which the turn methods have to allow
// for.
void GameManager::ChooseStartingHero() {
  std::vector<Player*> heroes;
  for (engine::GameObject* object : gameObject().scene().FindGameObjectsWithTag("Player")) {
    if (Player* hero = object->GetComponent<Player>()) {
      heroes.push_back(hero);
    }
  }
  if (heroes.empty()) {
    engine::Log::Warning("No Player found in the scene");
    return;
  }
  if (heroes.size() == 1) {
    player = heroes.front();
    return;
  }
  for (Player* hero : heroes) {
    if (hero->isStartHero) {
      player = hero;
      return;
    }
  }
  engine::Log::Error("No player defined as the starting hero");
}

void GameManager::Start() {
  if (IsMainMenu()) {
    if (SoundManager::Instance != nullptr) {
      SoundManager::Instance->PlayGameIntro();
    }
    DoLevelIntro = true;
    return;
  }
  if (player == nullptr) {
    return;
  }
  player->Highlight(true);
  HighlightInteractableElements();
}

void GameManager::OnDestroy() {
  waypointLocator.Clear();
  // The controller of a newer scene may already have put itself in Instance, and clearing it
  // without this test would erase that one.
  if (Instance == this) {
    Instance = nullptr;
  }
}

bool GameManager::IsReadyForInput() const {
  if (DoLevelIntro || elementOrEnemyMoving != 0 || IsTargetDestinationDefined()) {
    return false;
  }
  // A scene without a selected hero counts as ready as soon as the tests above pass.
  return player == nullptr || (!player->move && !player->IsMoving());
}

bool GameManager::IsMainMenu() const {
  return engine::SceneManager::Get().GetActiveSceneIndex() == 0;
}

Waypoint* GameManager::GetWaypointAtPos(const engine::Vector3& position) const {
  // The activity test goes into the search instead of being applied to its result, so a
  // switched-off waypoint does not hide an active one at the same place.
  return waypointLocator.Find(position,
                              [](const Waypoint& waypoint) { return waypoint.gameObject().activeInHierarchy(); });
}

void GameManager::Connect(Waypoint& waypoint) {
  Connect(waypoint, false, false, false, false);
}

void GameManager::Connect(Waypoint& waypoint, bool ignoreUp, bool ignoreDown, bool ignoreRight, bool ignoreLeft) {
  // Nothing ever links to a collapsed column, from either side: one that slides somewhere stays a hole.
  if (waypoint.hitPoints <= 0) {
    return;
  }
  const engine::Vector3 origin = waypoint.transform().position();
  const struct {
    bool ignore;
    Direction direction;
  } sides[] = {{ignoreUp, Direction::Up},
               {ignoreDown, Direction::Down},
               {ignoreRight, Direction::Right},
               {ignoreLeft, Direction::Left}};
  // The neighbours are linked in list order, as a scan of the whole list would link them (with two at one
  // place, the later one keeps the link).
  neighbourScratch.clear();
  // Candidates are only gathered here, with no activity test, unlike GetWaypointAtPos; whether a
  // candidate has collapsed is checked in the linking loop.
  for (const auto& side : sides) {
    if (!side.ignore) {
      waypointLocator.ForEachAt(origin + DirectionUtils::GetDirectionVector(side.direction),
                                [&](int index) { neighbourScratch.push_back({index, side.direction}); });
    }
  }
  // The gathering above is grouped by side, so the order has to be restored: if one side yields
  // indices 4 and 9 and the next yields 2, they are linked as 2, 4, 9.
  std::sort(neighbourScratch.begin(), neighbourScratch.end(),
            [](const Neighbour& a, const Neighbour& b) { return a.index < b.index; });
  for (const Neighbour& neighbour : neighbourScratch) {
    Waypoint& candidate = *waypoints[static_cast<std::size_t>(neighbour.index)];
    if (candidate.hitPoints > 0) {
      waypoint.SetWaypointConnection(candidate, neighbour.direction);
    }
  }
}

// With the origin at x = 3 and a step of +1 in x, an occupied waypoint at x = 4 is returned; if
// that one is empty or there is none, the result is whatever stands at x = 5. That may be an empty
// waypoint or null, so the caller checks both.
Waypoint* GameManager::GetNextAttackableWorldWaypoint(const Waypoint& origin, Direction direction) const {
  const engine::Vector3 step = DirectionUtils::GetDirectionVector(direction);
  const engine::Vector3 from = origin.transform().position();
  Waypoint* near = GetWaypointAtPos(from + step);
  if (near != nullptr && near->characterOnWaypoint != nullptr) {
    return near;
  }
  return GetWaypointAtPos(from + 2.0f * step);
}

// Only switches highlights on. When the hero or the targets have changed,
// UnHighlightInteractableElements has to run first or old highlights remain.
void GameManager::HighlightInteractableElements() {
  Waypoint* own = player != nullptr ? player->currentWaypoint : nullptr;
  // A null `player` gives a null `own` as well, so this one test also covers the uses of `player`
  // below.
  if (own == nullptr) {
    return;
  }
  if (own->manualSwitch != nullptr) {
    own->manualSwitch->Highlight(true);  // the lever under the hero pulses
  }
  for (Direction dir : kDirections) {
    Waypoint* neighbour = own->GetConnectedWaypoint(dir);
    // CharacterCanBeKilledBy also has to vouch for an occupant, because the next line dereferences
    // it without a test.
    if (neighbour != nullptr && neighbour->CharacterCanBeKilledBy(*player)) {
      neighbour->characterOnWaypoint->Highlight(true);
    }
  }
  if (!player->IsWizard() && !player->IsThief()) {
    return;
  }
  for (Direction dir : kDirections) {
    Waypoint* target = GetNextAttackableWorldWaypoint(*own, dir);
    // Linked neighbours were handled by the first loop. What is left is a target across a gap: one
    // unit away without a link, or two units away.
    if (target != nullptr && !own->IsNeighbour(target) && target->CharacterCanBeKilledBy(*player)) {
      target->characterOnWaypoint->Highlight(true);
    }
  }
}

void GameManager::UnHighlightInteractableElements() {
  // Sweeps the whole list instead of the hero's surroundings, so the result does not depend on
  // where the selected hero stands by now.
  for (Waypoint* waypoint : waypoints) {
    waypoint->UnHighlightAll();
  }
}

// --- the turn ---------------------------------------------------------------------------------------------

void GameManager::MovePlayer(const engine::Vector3& destination) {
  // A cleared level only waits for its next scene: no hero leaves the goal.
  if (playerIsDead || levelCleared) {
    return;
  }
  Waypoint* w = GetWaypointAtPos(destination);
  // Tested before the busy check below, which is what lets another hero be selected while
  // something is still moving.
  if (w != nullptr && w->HasOtherPlayerOnIt(player)) {
    SwitchPlayer(w->GetPlayerOnIt());
    return;
  }
  if (player == nullptr) {
    return;
  }
  if (player->IsMoving() || elementOrEnemyMoving != 0) {
    // Busy: only a straight line from where the hero is heading can be queued.
    if (player->nextWaypoint != nullptr && player->nextWaypoint->IsConnectedInStraightLine(w) &&
        w != player->currentWaypoint) {
      // A later tap replaces the destination queued before it. The walk goes on when the turn
      // closes and hands this position to MovePlayer again.
      SetTargetDestination(w);
    }
    return;
  }
  if (w == nullptr) {
    return;
  }
  const bool tileWasFree = w->characterOnWaypoint == nullptr;  // a ranged kill empties it at once
  const bool moved = player->TryMoveToWaypoint(w);
  // The enemies' answer is owed from here until the hero's arrival, or the last counted movement
  // after it, pays it. An attempt that moved nobody leaves no debt.
  playerMoved = moved;
  if (moved) {
    // With a destination queued, SetTargetDestination has already put the marker there; only a
    // single step needs it placed here.
    if (!IsTargetDestinationDefined()) {
      ShowPlayerDestinationAnim(*w);
    }
    UnHighlightInteractableElements();
    SetCameraPosition(w->transform().position(), false);
    if (ShowingSolution()) {
      LevelSolutionManager::Instance->CheckIfStepFinished(destination);
    }
    return;
  }
  HighlightInteractableElements();
  // A tap on the hero's own tile opens his class page, except on a lever, where the same tap
  // belongs to the lever.
  if (w == player->currentWaypoint && w->manualSwitch == nullptr) {
    ShowCharacterInfo(true, player->characterClass, false);
  } else if (RefusedTapCue::Instance != nullptr && w != player->currentWaypoint && tileWasFree &&
             !player->IsMoving() && !IsTargetDestinationDefined() && elementOrEnemyMoving == 0) {
    // Nothing started: no step, no walk along a line; a tap on a character (a throw, a kill, its page) is
    // never refused.
    RefusedTapCue::Instance->Show(w->transform().position());
  }
}

void GameManager::PlayerMoved() {
  if (player == nullptr) {
    return;
  }
  if (IsTargetDestinationDefined()) {
    // Until the hero stands on the queued destination, both the queue and its marker are kept for
    // the next step.
    if (engine::Vector3Utils::Equal(player->transform().position(), targetDestination)) {
      ResetTargetDestination();  // the multi-step walk is complete
    }
  } else {
    HidePlayerDestinationAnim();
  }
  if ((player->currentWaypoint != nullptr && player->currentWaypoint->isTheGoal) || elementOrEnemyMoving != 0 ||
      playerIsDead) {
    return;  // at zero the counter's last movement brings the enemies' answer
  }
  // Cleared before the enemies act. If two of them step, the counter runs 2, 1, 0, and at zero the
  // flag must be false, or the end of their own movement would start a second enemy phase.
  playerMoved = false;
  // Comes before the enemy phase, so an enemy strikes from where it already stands; if the hero
  // dies, no enemy moves.
  EnemiesTryKillPlayer();
  if (!playerIsDead) {
    TryMoveEnemies();
  }
}

// Each call needs exactly one later ElementOrEnemyMovementFinished. A missing one leaves the
// counter above zero, and then taps can only queue destinations or switch heroes.
void GameManager::ElementOrEnemyMoving() {
  ++elementOrEnemyMoving;
}

// With two movements running, the first to end lowers the counter to 1 and returns, and the second
// brings it to 0 and closes the turn. After the hero's death the counter is no longer lowered
// here.
void GameManager::ElementOrEnemyMovementFinished() {
  if (playerIsDead) {
    return;
  }
  --elementOrEnemyMoving;
  if (elementOrEnemyMoving > 0) {
    return;
  }
  elementOrEnemyMoving = 0;
  EnemiesTryKillPlayer();
  if (playerIsDead) {
    return;
  }
  // The movement that just ended may have changed the links or moved the hero's waypoint. A
  // destination no longer in a straight line is dropped here, before the code below would walk
  // towards it.
  if (IsTargetDestinationDefined() &&
      (player == nullptr || player->currentWaypoint == nullptr ||
       !player->currentWaypoint->IsConnectedInStraightLine(GetWaypointAtPos(targetDestination)))) {
    ResetTargetDestination();
  }
  // Returns after the enemy phase because TryMoveEnemies renews the highlights and resumes the
  // queued walk itself, or leaves that to the end of the enemies' movements.
  if (playerMoved) {
    playerMoved = false;
    TryMoveEnemies();
    return;
  }
  HighlightInteractableElements();
  // The chasers look out before the queued step starts, while the hero still stands where this
  // turn left him.
  FollowersTrySeePlayer();
  if (IsTargetDestinationDefined()) {
    MovePlayer(targetDestination);
  }
}

void GameManager::TryMoveEnemies() {
  // If no enemy stepped, there is no enemy step whose end would close the turn, so the rest of the
  // closing work is done right here.
  if (MoveEnemies()) {
    return;  // the turn closes when the last of them has arrived
  }
  HighlightInteractableElements();
  if (IsTargetDestinationDefined()) {
    MovePlayer(targetDestination);
  }
}

// A chaser at x = 5 comes before a non-chaser at x = 1. Of two non-chasers at x = 2, the one at z
// = 1 comes before the one at z = 4. Equal on all counts gives 0, so their order is left to the
// sort.
int GameManager::CompareEnemiesPosition(const BasicEnemy* a, const BasicEnemy* b) {
  if (a == nullptr || b == nullptr) {
    return a == b ? 0 : (a == nullptr ? -1 : 1);
  }
  const bool aFollows = a->IsFollowingPlayer();
  const bool bFollows = b->IsFollowingPlayer();
  if (aFollows != bFollows) {
    return aFollows ? -1 : 1;
  }
  const engine::Vector3 pa = a->transform().position();
  const engine::Vector3 pb = b->transform().position();
  if (pa.x != pb.x) {
    return pa.x < pb.x ? -1 : 1;
  }
  if (pa.z != pb.z) {
    return pa.z < pb.z ? -1 : 1;
  }
  return 0;
}

bool GameManager::MoveEnemies() {
  // The list is taken for the phase and given back at its end (an enemy phase started from within this
  // one would find it empty and make its own).
  std::vector<BasicEnemy*> moved = std::move(movedEnemies);
  moved.clear();
  moved.reserve(enemies.size());
  bool passMoved = true;
  // Say A sorts first but B stands in its way: the first pass skips A and moves B, the second
  // moves A, and the third moves none and ends the loop. An enemy in `moved` is skipped, so each
  // steps at most once and the passes always run out.
  while (passMoved) {
    passMoved = false;
    // Sorted before each pass, never inside the loop over the list, because a Move can change what
    // the comparison reads. The order left behind is also the one the later kill checks use.
    std::sort(enemies.begin(), enemies.end(),
              [](const BasicEnemy* a, const BasicEnemy* b) { return CompareEnemiesPosition(a, b) < 0; });
    for (BasicEnemy* enemy : enemies) {
      if (!enemy->gameObject().activeInHierarchy() || enemy->IsDead() ||
          std::find(moved.begin(), moved.end(), enemy) != moved.end() || !enemy->CanMoveToNextWaypoint()) {
        continue;
      }
      moved.push_back(enemy);
      enemy->Move();  // frees the waypoint it leaves at once, which may unblock one behind it
      passMoved = true;
    }
  }
  for (BasicEnemy* enemy : enemies) {
    // An enemy that cannot step uses this call to re-plan; a dead one ignores it.
    if (enemy->gameObject().activeInHierarchy() && std::find(moved.begin(), moved.end(), enemy) == moved.end()) {
      enemy->Move();
    }
  }
  // Read before the list is handed back, since a vector that has been moved from no longer tells
  // whether it held anything.
  const bool anyMoved = !moved.empty();
  movedEnemies = std::move(moved);
  return anyMoved;
}

void GameManager::EnemiesTryKillPlayer() {
  // Keeps the counter above zero during the attack. A movement that starts and ends inside it goes
  // from 1 to 2 and back to 1, so it cannot close the turn halfway through the check.
  ++elementOrEnemyMoving;
  for (BasicEnemy* enemy : enemies) {
    if (enemy->CanAttackNextAttackableWaypoint()) {
      enemy->AttackNextAttackableWaypoint();
      break;
    }
  }
  --elementOrEnemyMoving;  // a plain decrement: a kill check never closes a turn
}

void GameManager::EnemyKilledFromDistance() {
  StartCoroutine(EnemiesTryKillPlayerCo(kDistantKillCheckDelay));
}

engine::Coroutine GameManager::EnemiesTryKillPlayerCo(float delay) {
  ++elementOrEnemyMoving;
  // The killed enemy has already left its waypoint, so one behind it may now see the hero.
  BasicEnemy* attacker = nullptr;
  for (BasicEnemy* enemy : enemies) {
    if (enemy->CanAttackNextAttackableWaypoint()) {
      attacker = enemy;
      break;
    }
  }
  if (attacker != nullptr) {
    // The attacker is picked before this wait and keeps its role through it. The delay of 1 second
    // becomes half a second at a speed multiplier of 2; with no attacker there is no wait at all.
    co_await engine::WaitForSeconds(delay / GameSpeedMultiplier);
    attacker->AttackNextAttackableWaypoint();
  }
  // Lowered directly, as in EnemiesTryKillPlayer, so reaching zero here starts no enemy phase and
  // no queued step.
  --elementOrEnemyMoving;
}

void GameManager::FollowersTrySeePlayer() {
  for (BasicEnemy* enemy : enemies) {
    enemy->UpdateFollowPlayerBehaviorIfApplicable();
  }
}

void GameManager::PlayerDied() {
  // No method of this class sets the flag back, so play resumes only under the controller of a
  // newly loaded scene.
  playerIsDead = true;
  HidePlayerDestinationAnim();
  UnHighlightInteractableElements();
}

// Costs no turn: neither the counter nor `playerMoved` is touched, so the enemies do not answer a
// change of hero.
void GameManager::SwitchPlayer(Player* newPlayer) {
  if (newPlayer == nullptr) {
    return;
  }
  if (player != nullptr) {
    player->Highlight(false);
    player->UpdateAnimStatus();
  }
  player = newPlayer;
  player->Highlight(true);
  player->UpdateAnimStatus();
  // The previous hero's targets have to be cleared first, because the call after this one only
  // adds highlights.
  UnHighlightInteractableElements();
  HighlightInteractableElements();
  SetCameraPosition(player->transform().position(), false);
  if (SoundManager::Instance != nullptr) {
    SoundManager::Instance->PlayPlayerSwitch(transform().position());
  }
  if (ShowingSolution()) {
    // Selecting a hero can be a step of the shown solution too; it is reported by the hero's
    // position, just as a move is by its destination.
    LevelSolutionManager::Instance->CheckIfStepFinished(player->transform().position());
  }
}

bool GameManager::IsCharacterGoingTo(const Waypoint& waypoint) const {
  for (const BasicEnemy* enemy : enemies) {
    // The first two tests keep a `nextWaypoint` left over on a dead or switched-off enemy from
    // reserving the tile.
    if (enemy->gameObject().activeInHierarchy() && !enemy->IsDead() && enemy->nextWaypoint == &waypoint) {
      return true;
    }
  }
  return player != nullptr && player->nextWaypoint == &waypoint;
}

bool GameManager::IsTargetDestinationDefined() const {
  return !engine::Vector3Utils::Equal(targetDestination, kNoDestination);
}

// A null waypoint leaves an earlier queue as it was, and queuing the same position again does not
// restart the marker.
void GameManager::SetTargetDestination(const Waypoint* waypoint) {
  if (waypoint == nullptr) {
    return;
  }
  const engine::Vector3 position = waypoint->transform().position();
  if (!engine::Vector3Utils::Equal(position, targetDestination)) {
    ShowPlayerDestinationAnim(*waypoint);
    targetDestination = position;
  }
}

void GameManager::ResetTargetDestination() {
  HidePlayerDestinationAnim();
  targetDestination = kNoDestination;
}

void GameManager::ShowPlayerDestinationAnim(const Waypoint& waypoint) {
  if (playerDestinationAnim == nullptr) {
    return;
  }
  playerDestinationAnim->speed = GameSpeedMultiplier;
  engine::Vector3 at = waypoint.transform().position() + engine::Vector3(0.0f, kMarkerLift, 0.0f);
  // On a waypoint at height 0 the marker sits at 0.01, or at 0.044 when a plate or platform has to
  // be cleared.
  if (waypoint.floorSwitch != nullptr || waypoint.rotateWaypoint != nullptr) {
    at.y += kPlateLift;
  }
  playerDestinationAnim->transform().SetPosition(at);
  playerDestinationAnim->SetBool("Active", true);
}

void GameManager::HidePlayerDestinationAnim() {
  if (playerDestinationAnim == nullptr) {
    return;
  }
  playerDestinationAnim->speed = GameSpeedMultiplier;
  playerDestinationAnim->SetBool("Active", false);
}

void GameManager::TryShowEnemyInfo(const BasicEnemy* enemy) {
  if (enemy == nullptr || IsTargetDestinationDefined()) {
    return;
  }
  ShowCharacterInfo(false, enemy->characterClass, true);
}

void GameManager::ShowCharacterInfo(bool isPlayer, Character::CharacterClass characterClass, bool matchClass) {
  CharacterInfoPanel* panel = CharacterInfoPanel::Registered();
  if (panel == nullptr) {
    return;
  }
  panel->Show(isPlayer, characterClass);
  // The new-character marker goes once what it announces has been offered: a hero's marker for the hero's
  // page, an enemy's marker only for the page of its own class.
  engine::GameObject* marker = gameObject().scene().FindWithTag("NewCharacterInfo");
  if (marker == nullptr) {
    return;
  }
  const auto info = panel->DescribeNewCharacterMarker(*marker);
  // A marker the panel cannot describe gives an empty `info` and stays visible.
  if (info && info->isPlayer == isPlayer && (!matchClass || info->characterClass == characterClass)) {
    marker->SetActive(false);
  }
}

void GameManager::SetCameraPosition(const engine::Vector3& position, bool init) {
  // Recorded even when there is no camera controller, so GetLastCameraPosition still reports what
  // was asked for.
  lastCameraPosition = position;
  cameraPositionSet = true;
  if (cameraController != nullptr) {
    cameraController->SetPosition(position, init);
  }
}

void GameManager::LoadLevel(int buildIndex, float timeToLoadLevel) {
  if (loadLevelObserver && !loadLevelObserver(buildIndex, timeToLoadLevel)) {
    return;
  }
  engine::SceneManager& scenes = engine::SceneManager::Get();
  // Handled before the range check and the counting below, so replaying this level adds nothing to
  // the campaign's load count.
  if (OutsideLevel::Is(scenes, buildIndex) && OutsideLevel::Playing()) {
    StartLoad(buildIndex, timeToLoadLevel);  // the level played from outside, again
    return;
  }
  int index = buildIndex;
  // With 10 scenes the valid indices are 0 to 9, so a request for 10 or for -1 goes to the menu. A
  // plain request for 0 takes neither branch: it is not counted and DoLevelIntro stays as it is.
  if (index < 0 || index >= scenes.sceneCountInBuildSettings()) {
    // Finishing the last level lands here and returns to the main menu.
    DoLevelIntro = false;
    index = 0;
  } else if (index > 0) {
    AnalyticsInit::LogLevelEvent(engine::AnalyticsService::kEventLevelStart, index);
    PlayerPreferences::IncrementLevelLoadCount();
  }
  StartLoad(index, timeToLoadLevel);
}

void GameManager::LoadOutsideLevel(float timeToLoadLevel) {
  engine::SceneManager& scenes = engine::SceneManager::Get();
  const int index = OutsideLevel::Index(scenes);
  // With no outside level in place the observer is not even asked.
  if (OutsideLevel::Level() == nullptr || (loadLevelObserver && !loadLevelObserver(index, timeToLoadLevel))) {
    return;
  }
  StartLoad(index, timeToLoadLevel);
}

// The fade and the load run side by side, each on its own clock. With a time of 1 and a multiplier
// of 2, the fade ends after 0.25 seconds and the load comes after 0.5. Without a fader the load
// still happens.
void GameManager::StartLoad(int index, float timeToLoadLevel) {
  if (screenFader != nullptr) {
    // The fader divides the time once more, so the fade lasts time / multiplier² seconds.
    screenFader->StartCoroutine(screenFader->FadeRoutine(1.0f, timeToLoadLevel / GameSpeedMultiplier, 0.0f));
  }
  StartCoroutine(LoadLevelCo(index, timeToLoadLevel));
}

engine::Coroutine GameManager::LoadLevelCo(int buildIndex, float timeToLoadLevel) {
  co_await engine::WaitForSeconds(timeToLoadLevel / GameSpeedMultiplier);
  // Compared before LoadScene, while the active index still names the scene being left; equal
  // indices mean a reload, which keeps the player's zoom.
  if (buildIndex == engine::SceneManager::Get().GetActiveSceneIndex()) {
    CameraController::KeepZoomThroughReload(buildIndex);
  }
  engine::SceneManager::Get().LoadScene(buildIndex);
}

}  // namespace game
