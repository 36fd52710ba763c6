// Level setup, position lookup, link rebuilding and level loading.
#include "game/turns/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Vector3Utils.h"
#include "engine/platform/Application.h"
#include "engine/scene/Camera.h"
#include "game/audio/SoundManager.h"
#include "game/board/DirectionUtils.h"
#include "game/board/Waypoint.h"
#include "game/camera/CameraController.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/Player.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/ui/ScreenFader.h"

namespace game {
namespace {
constexpr int kTargetFrameRate = 60;
constexpr Direction kDirections[] = {Direction::Up, Direction::Down, Direction::Right, Direction::Left};
}  // namespace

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
}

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
}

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
  if (Instance == this) {
    Instance = nullptr;
  }
}

bool GameManager::IsMainMenu() const {
  return engine::SceneManager::Get().GetActiveSceneIndex() == 0;
}

Waypoint* GameManager::GetWaypointAtPos(const engine::Vector3& position) const {
  for (Waypoint* waypoint : waypoints) {
    if (waypoint->gameObject().activeInHierarchy() &&
        engine::Vector3Utils::Equal(waypoint->transform().position(), position)) {
      return waypoint;
    }
  }
  return nullptr;
}

void GameManager::Connect(Waypoint& waypoint) {
  Connect(waypoint, false, false, false, false);
}

void GameManager::Connect(Waypoint& waypoint, bool ignoreUp, bool ignoreDown, bool ignoreRight, bool ignoreLeft) {
  const engine::Vector3 origin = waypoint.transform().position();
  const struct {
    bool ignore;
    Direction direction;
  } sides[] = {{ignoreUp, Direction::Up},
               {ignoreDown, Direction::Down},
               {ignoreRight, Direction::Right},
               {ignoreLeft, Direction::Left}};
  for (Waypoint* candidate : waypoints) {
    if (candidate->hitPoints == 0) {
      continue;  // nothing ever links to a collapsed column
    }
    const engine::Vector3 at = candidate->transform().position();
    for (const auto& side : sides) {
      if (!side.ignore &&
          engine::Vector3Utils::Equal(at, origin + DirectionUtils::GetDirectionVector(side.direction))) {
        waypoint.SetWaypointConnection(*candidate, side.direction);
        break;
      }
    }
  }
}

Waypoint* GameManager::GetNextAttackableWorldWaypoint(const Waypoint& origin, Direction direction) const {
  const engine::Vector3 step = DirectionUtils::GetDirectionVector(direction);
  const engine::Vector3 from = origin.transform().position();
  Waypoint* near = GetWaypointAtPos(from + step);
  if (near != nullptr && near->characterOnWaypoint != nullptr) {
    return near;
  }
  return GetWaypointAtPos(from + 2.0f * step);
}

void GameManager::HighlightInteractableElements() {
  Waypoint* own = player != nullptr ? player->currentWaypoint : nullptr;
  if (own == nullptr) {
    return;
  }
  // A lever on the hero's waypoint starts pulsing here once levers stand on the board.
  for (Direction dir : kDirections) {
    Waypoint* neighbour = own->GetConnectedWaypoint(dir);
    if (neighbour != nullptr && neighbour->CharacterCanBeKilledBy(*player)) {
      neighbour->characterOnWaypoint->Highlight(true);
    }
  }
  if (!player->IsWizard() && !player->IsThief()) {
    return;
  }
  for (Direction dir : kDirections) {
    Waypoint* target = GetNextAttackableWorldWaypoint(*own, dir);
    if (target != nullptr && !own->IsNeighbour(target) && target->CharacterCanBeKilledBy(*player)) {
      target->characterOnWaypoint->Highlight(true);
    }
  }
}

void GameManager::UnHighlightInteractableElements() {
  for (Waypoint* waypoint : waypoints) {
    waypoint->UnHighlightAll();
  }
}

void GameManager::SetCameraPosition(const engine::Vector3& position, bool init) {
  lastCameraPosition = position;
  cameraPositionSet = true;
  if (cameraController != nullptr) {
    cameraController->SetPosition(position, init);
  }
}

void GameManager::LoadLevel(int buildIndex, float timeToLoadLevel) {
  int index = buildIndex;
  if (index < 0 || index >= engine::SceneManager::Get().sceneCountInBuildSettings()) {
    // Finishing the last level lands here and returns to the main menu.
    DoLevelIntro = false;
    index = 0;
  } else if (index > 0) {
    // The analytics level-start event is sent here once the game has its analytics service.
    PlayerPreferences::IncrementLevelLoadCount();
  }
  if (screenFader != nullptr) {
    // The fader divides the time once more, so the fade lasts time / multiplier² seconds.
    screenFader->StartCoroutine(screenFader->FadeRoutine(1.0f, timeToLoadLevel / GameSpeedMultiplier, 0.0f));
  }
  StartCoroutine(LoadLevelCo(index, timeToLoadLevel));
}

engine::Coroutine GameManager::LoadLevelCo(int buildIndex, float timeToLoadLevel) {
  co_await engine::WaitForSeconds(timeToLoadLevel / GameSpeedMultiplier);
  engine::SceneManager::Get().LoadScene(buildIndex);
}

}  // namespace game
