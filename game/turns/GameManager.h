// The per-scene turn controller: collects the level's waypoints, enemies and heroes, picks the selected
// hero, runs the turn (hero move, kill checks, enemy phase, turn close), finds waypoints by position,
// rebuilds links, and owns the one way of changing scene.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/math/Types.h"
#include "game/board/Direction.h"
#include "game/board/WaypointLocator.h"
#include "game/characters/Character.h"

namespace engine {
class GameObject;
class Animator;
}  // namespace engine

namespace game {

class BasicEnemy;
class CameraController;
class Player;
class ScreenFader;
class Waypoint;

// Every scene has one, the main menu included; it lives exactly as long as its scene. Only the static
// members survive a scene change. The arrays are built once on creation and never grow or shrink: killed
// enemies stay in `enemies` and are skipped by their state.
//
// A turn has no phase variable. It is driven by three events (a tap: MovePlayer; the hero's arrival:
// PlayerMoved; the end of any counted movement: ElementOrEnemyMovementFinished) and one counter,
// `elementOrEnemyMoving`: enemy steps and turns, sliding and rotating waypoints and the kill checks raise
// it while they run. The hero's own walk is not counted; it is seen through the hero's IsMoving. When the
// counter returns to zero the turn closes: kill checks, then the enemies' answer that is still owed
// (`playerMoved`), or the highlights, the chasers' look-out and a queued walk's next step. Once a hero has
// died, every step of the turn is skipped.
class GameManager : public engine::Component {
 public:
  // Called at the start of every LoadLevel with its arguments; returning false vetoes the load (no fade,
  // no count, no scene change). Headless runs end there. Empty: every load goes ahead.
  using LoadLevelObserver = std::function<bool(int buildIndex, float timeToLoadLevel)>;
  static void SetLoadLevelObserver(LoadLevelObserver observer) { loadLevelObserver = std::move(observer); }

  // The controller of the loaded scene: set on creation, so each new scene's controller replaces the last;
  // cleared when that controller is destroyed, so it never names a dead scene's controller.
  static inline thread_local GameManager* Instance = nullptr;
  // The base movement rate of walks, slides and turns.
  static constexpr float GameSpeed = 5.0f;
  // The player's speed factor: every rate of motion is multiplied by it and every wait divided by it.
  static inline thread_local float GameSpeedMultiplier = 1.0f;
  // The next level start plays its intro.
  static inline thread_local bool DoLevelIntro = false;

  // Input is ignored while the level is cleared, the in-level menu is open, or the hero indicator has just
  // been tapped this frame.
  bool levelCleared = false;
  bool menuOpen = false;
  bool usedPlayerLocator = false;

  // Creation step: frame rate, Instance, the camera controller, the tagged objects and the selected hero.
  void Awake() override;
  // In a level: highlights the selected hero and what he can interact with. In the main menu: asks for the
  // intro of the next level started from it.
  void Start() override;
  void OnDestroy() override;

  // Level data of the scene.
  void SetScreenFader(ScreenFader* fader) { screenFader = fader; }
  ScreenFader* GetScreenFader() const { return screenFader; }
  void SetPlayerDestinationAnim(engine::Animator* marker) { playerDestinationAnim = marker; }

  // The first active waypoint, in `waypoints` order, within the game's position equality; none if none.
  Waypoint* GetWaypointAtPos(const engine::Vector3& position) const;
  // Links `waypoint` to every waypoint standing one unit away along a board axis at the same height,
  // skipping collapsed ones; only adds links, overwriting the neighbour's facing side.
  void Connect(Waypoint& waypoint);
  void Connect(Waypoint& waypoint, bool ignoreUp, bool ignoreDown, bool ignoreRight, bool ignoreLeft);

  // Looks along world positions, not links, so gaps do not stop a throw: the waypoint one unit away when it
  // holds a character, else the one two units away.
  Waypoint* GetNextAttackableWorldWaypoint(const Waypoint& origin, Direction direction) const;

  // A tap at a whole-unit board point. A waypoint holding another hero selects that hero at any moment;
  // while anything moves (the hero walking or the counter above zero) a tap can only queue a destination
  // in a straight line from the hero's next waypoint; otherwise the selected hero acts.
  void MovePlayer(const engine::Vector3& destination);
  // The selected hero arrived on a waypoint that is not the goal: the enemies answer now, or when the
  // movements the step set off have ended.
  void PlayerMoved();
  void ElementOrEnemyMoving();
  // All but the last counted movement just lower the counter; the last one closes the turn. A counter
  // that went below zero is brought back to zero and still closes it. Nothing once the hero is dead.
  void ElementOrEnemyMovementFinished();
  // An enemy killed at long range: one second (scaled) later the first enemy that can then attack the
  // hero does so; the counter keeps the turn busy meanwhile.
  void EnemyKilledFromDistance();
  void PlayerDied();
  void SwitchPlayer(Player* newPlayer);
  // Whether a living enemy, or the selected hero, is heading to `waypoint`.
  bool IsCharacterGoingTo(const Waypoint& waypoint) const;
  // The queued destination of a multi-step walk and its marker. (1, 1, 1) means none, so a waypoint
  // standing exactly there can never be queued.
  void SetTargetDestination(const Waypoint* waypoint);
  void ResetTargetDestination();
  bool IsTargetDestinationDefined() const;
  void HidePlayerDestinationAnim();
  // Offers the enemy's class information through the level's information panel, unless a walk is queued.
  void TryShowEnemyInfo(const BasicEnemy* enemy);

  void SetCameraPosition(const engine::Vector3& position, bool init);
  bool IsLevelHasEnemies() const { return levelHasEnemies; }
  bool IsPlayerDead() const { return playerIsDead; }
  // Ready for the player's next tap: the intro is over, nothing counted moves, no multi-step walk is
  // queued and the selected hero stands still.
  bool IsReadyForInput() const;
  bool IsMainMenu() const;

  // Fades the screen out and loads the scene after timeToLoadLevel / GameSpeedMultiplier seconds. An index
  // outside the build list loads the main menu instead and clears DoLevelIntro; a level (index 1 and up)
  // counts one level load.
  // The level played from outside the campaign (OutsideLevel) is entered only through LoadOutsideLevel;
  // a LoadLevel of its index from that level itself reloads it.
  void LoadLevel(int buildIndex, float timeToLoadLevel);
  // Fades out and loads the level put in place by OutsideLevel::Set, as LoadLevel does a campaign level,
  // without counting it among the campaign's level loads.
  void LoadOutsideLevel(float timeToLoadLevel);
  static float GetGameSpeedMultiplier() { return GameSpeedMultiplier; }
  static void SetGameSpeedMultiplier(float newGameSpeedMultiplier) { GameSpeedMultiplier = newGameSpeedMultiplier; }

  // Read access for the rest of the game and for tools.
  Player* GetPlayer() const { return player; }
  const std::vector<Waypoint*>& GetWaypoints() const { return waypoints; }
  const std::vector<BasicEnemy*>& GetEnemies() const { return enemies; }
  std::int32_t GetElementOrEnemyMoving() const { return elementOrEnemyMoving; }
  // The enemies still owe an answer to the hero's last move.
  bool IsPlayerMovePending() const { return playerMoved; }
  engine::Animator* GetPlayerDestinationAnim() const { return playerDestinationAnim; }
  const engine::Vector3& GetTargetDestination() const { return targetDestination; }
  // Where the camera was last asked to look, and whether that was the scene's first placement.
  const engine::Vector3& GetLastCameraPosition() const { return lastCameraPosition; }
  bool HasCameraPosition() const { return cameraPositionSet; }

 private:
  void CollectWaypoints();
  void CollectEnemies();
  void ChooseStartingHero();
  void HighlightInteractableElements();
  void UnHighlightInteractableElements();
  void TryMoveEnemies();
  // Moves every enemy that can step, chasers first and then by x and z, in passes until one moves none,
  // so an enemy blocked by one that moves later in the order still follows it in the same turn. Then
  // every enemy that did not move gets its Move once more, to re-plan. True when any enemy moved.
  bool MoveEnemies();
  // At most one enemy attacks per check, the first in the current order that can.
  void EnemiesTryKillPlayer();
  engine::Coroutine EnemiesTryKillPlayerCo(float delay);
  void FollowersTrySeePlayer();
  void ShowPlayerDestinationAnim(const Waypoint& waypoint);
  void ShowCharacterInfo(bool isPlayer, Character::CharacterClass characterClass, bool matchClass);
  // Chasers first, then smaller x, then smaller z; heights are not compared. A missing enemy sorts first.
  static int CompareEnemiesPosition(const BasicEnemy* a, const BasicEnemy* b);
  engine::Coroutine LoadLevelCo(int buildIndex, float timeToLoadLevel);
  void StartLoad(int buildIndex, float timeToLoadLevel);

  static inline thread_local LoadLevelObserver loadLevelObserver;

  ScreenFader* screenFader = nullptr;
  engine::Animator* playerDestinationAnim = nullptr;
  Player* player = nullptr;
  std::vector<engine::GameObject*> enemiesObjects;
  std::vector<BasicEnemy*> enemies;
  std::vector<engine::GameObject*> waypointsObjects;
  std::vector<Waypoint*> waypoints;
  // The enemy phase's list of the enemies that stepped, kept between phases for its capacity.
  std::vector<BasicEnemy*> movedEnemies;
  WaypointLocator waypointLocator;  // finds `waypoints` by position
  struct Neighbour {
    int index;  // in `waypoints`
    Direction direction;
  };
  std::vector<Neighbour> neighbourScratch;  // kept to spare Connect an allocation per call
  bool playerMoved = false;
  bool playerIsDead = false;
  bool levelHasEnemies = false;
  std::int32_t elementOrEnemyMoving = 0;
  engine::Vector3 targetDestination{1.0f, 1.0f, 1.0f};
  CameraController* cameraController = nullptr;
  engine::Vector3 lastCameraPosition{0.0f};
  bool cameraPositionSet = false;
};

}  // namespace game
