// The per-scene turn controller: collects the level's waypoints, enemies and heroes, picks the selected
// hero, finds waypoints by position, rebuilds links, and owns the one way of changing scene.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/math/Types.h"
#include "game/board/Direction.h"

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
class GameManager : public engine::Component {
 public:
  // The controller of the loaded scene: set on creation, so each new scene's controller replaces the last;
  // cleared when that controller is destroyed, so it never names a dead scene's controller.
  static inline GameManager* Instance = nullptr;
  // The base movement rate of walks, slides and turns.
  static constexpr float GameSpeed = 5.0f;
  // The player's speed factor: every rate of motion is multiplied by it and every wait divided by it.
  static inline float GameSpeedMultiplier = 1.0f;
  // The next level start plays its intro.
  static inline bool DoLevelIntro = false;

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

  void SetCameraPosition(const engine::Vector3& position, bool init);
  bool IsLevelHasEnemies() const { return levelHasEnemies; }
  bool IsPlayerDead() const { return playerIsDead; }
  bool IsMainMenu() const;

  // Fades the screen out and loads the scene after timeToLoadLevel / GameSpeedMultiplier seconds. An index
  // outside the build list loads the main menu instead and clears DoLevelIntro; a level (index 1 and up)
  // counts one level load.
  void LoadLevel(int buildIndex, float timeToLoadLevel);
  static float GetGameSpeedMultiplier() { return GameSpeedMultiplier; }
  static void SetGameSpeedMultiplier(float newGameSpeedMultiplier) { GameSpeedMultiplier = newGameSpeedMultiplier; }

  // Read access for the rest of the game and for tools.
  Player* GetPlayer() const { return player; }
  const std::vector<Waypoint*>& GetWaypoints() const { return waypoints; }
  const std::vector<BasicEnemy*>& GetEnemies() const { return enemies; }
  std::int32_t GetElementOrEnemyMoving() const { return elementOrEnemyMoving; }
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
  engine::Coroutine LoadLevelCo(int buildIndex, float timeToLoadLevel);

  ScreenFader* screenFader = nullptr;
  engine::Animator* playerDestinationAnim = nullptr;
  Player* player = nullptr;
  std::vector<engine::GameObject*> enemiesObjects;
  std::vector<BasicEnemy*> enemies;
  std::vector<engine::GameObject*> waypointsObjects;
  std::vector<Waypoint*> waypoints;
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
