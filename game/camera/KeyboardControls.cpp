// Keys to taps, zoom and camera moves.
#include "game/camera/KeyboardControls.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/SoundManager.h"
#include "game/board/DirectionUtils.h"
#include "game/board/Waypoint.h"
#include "game/camera/CameraController.h"
#include "game/camera/InputManager.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/Player.h"
#include "game/hints/HintManager.h"
#include "game/hints/UndoManager.h"
#include "game/turns/GameManager.h"
#include "game/ui/LevelMenuManager.h"

namespace game {

using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

namespace {

// The order matters only on a tie: the search keeps its first best match, so of two directions
// that fit a key press equally well, the one listed earlier here wins.
constexpr Direction kDirections[] = {Direction::Up, Direction::Right, Direction::Down, Direction::Left};

// The screen direction (pixels, y up) of the board step from `from` toward `to`, or zero when the camera
// cannot see the step.
Vector2 ScreenStep(const engine::Camera& camera, const Vector3& from, const Vector3& to) {
  const Vector3 a = camera.WorldToScreenPoint(from);
  const Vector3 b = camera.WorldToScreenPoint(to);
  // A point level with the camera or behind it projects to a meaningless pixel, so no direction
  // can be drawn from it.
  if (a.z <= 0.0f || b.z <= 0.0f) {
    return Vector2(0.0f);
  }
  const Vector2 step(b.x - a.x, b.y - a.y);
  const float length = glm::length(step);
  // Two points that fall on practically the same pixel have no direction; returning zero also
  // avoids dividing by a length near zero.
  return length > 1e-4f ? step / length : Vector2(0.0f);
}

// Neither vector needs unit length. The result is 1 for the same direction, 0 for a right angle
// and -1 for opposite ones; a zero vector gives -2, below every real cosine, so an unseen step
// loses to any step that can be compared.
float Cosine(const Vector2& a, const Vector2& b) {
  const float la = glm::length(a);
  const float lb = glm::length(b);
  return la > 0.0f && lb > 0.0f ? glm::dot(a, b) / (la * lb) : -2.0f;
}

// Ctrl or Alt is held, or went with a key pressed this frame.
bool ChordThisFrame() {
  if (Input::GetKey(KeyCode::Ctrl) || Input::GetKey(KeyCode::Alt)) {
    return true;
  }
  // The held state alone would miss a modifier let go before this frame was read: a quick Ctrl+S
  // would then pass as a plain S and walk the hero.
  for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) {
    const engine::KeyModifiers modifiers = Input::GetKeyDownModifiers(static_cast<KeyCode>(k));
    if (modifiers.ctrl || modifiers.alt) {
      return true;
    }
  }
  return false;
}

// Callers that go on to use the hero rely on the null test made here.
bool Ready(const GameManager& game) {
  const Player* hero = game.GetPlayer();
  return hero != nullptr && !hero->IsMoving() && game.GetElementOrEnemyMoving() == 0 && !game.IsPlayerDead();
}

}  // namespace

void KeyboardControls::Start() {
  if (engine::Camera* camera = engine::Camera::main()) {
    cameraController = camera->GetComponent<CameraController>();
  }
}

// Reacts to presses, not held keys, so one press gives one step. Opposite keys cancel out, and
// Left together with A still counts once. Up with Right gives (1, 1), a diagonal that suits a
// board seen at an angle; its greater length does no harm because directions are compared by
// cosine.
Vector2 KeyboardControls::PressedDirection() {
  Vector2 direction(0.0f);
  if (Input::GetKeyDown(KeyCode::Left) || Input::GetKeyDown(KeyCode::A)) {
    direction.x -= 1.0f;
  }
  if (Input::GetKeyDown(KeyCode::Right) || Input::GetKeyDown(KeyCode::D)) {
    direction.x += 1.0f;
  }
  if (Input::GetKeyDown(KeyCode::Up) || Input::GetKeyDown(KeyCode::W)) {
    direction.y += 1.0f;
  }
  if (Input::GetKeyDown(KeyCode::Down) || Input::GetKeyDown(KeyCode::S)) {
    direction.y -= 1.0f;
  }
  return direction;
}

void KeyboardControls::Update() {
  GameManager* game = GameManager::Instance;
  // Read before the test for an open menu below, otherwise the key could open the menu but not
  // close it.
  if (game != nullptr && !game->levelCleared && Input::GetKeyDown(KeyCode::M)) {
    // The menu key opens and closes the level's menu, as its button does.
    if (auto* menu = engine::SceneManager::Get().activeScene().FindObjectOfType<LevelMenuManager>(true)) {
      menu->ToggleMenu();
      return;
    }
  }
  if (game == nullptr || game->levelCleared || game->menuOpen || GameManager::DoLevelIntro) {
    return;
  }
  if (const engine::EventSystem* ui = engine::EventSystem::current(); ui != nullptr && ui->keysConsumedThisFrame()) {
    return;  // a panel with widgets is open (a character's information, a question): the keys are its
  }
  // Chords are read from the modifiers that went with each key's press.
  if (UndoManager* undo = UndoManager::Instance) {
    // Undo and redo have to come before the chord test, which would swallow Ctrl+Z and Ctrl+Y.
    // They do not wait for the board to be at rest here.
    const engine::KeyModifiers backspace = Input::GetKeyDownModifiers(KeyCode::Backspace);
    if (Input::GetKeyDownModifiers(KeyCode::Z).ctrl ||
        (Input::GetKeyDown(KeyCode::Backspace) && !backspace.ctrl && !backspace.alt)) {
      undo->Undo();
      return;
    }
    if (Input::GetKeyDownModifiers(KeyCode::Y).ctrl) {
      undo->Redo();
      return;
    }
  }
  if (ChordThisFrame()) {
    return;  // the other Ctrl and Alt combinations are the window's, not moves
  }
  if (Input::GetKeyDown(KeyCode::H) && HintManager::Instance != nullptr) {
    HintManager::Instance->RequestHint();
    return;
  }
  if (cameraController != nullptr) {
    // Unscaled time keeps the zoom's pace the same when game time is slowed or stopped. The amount
    // is in pinch pixels: negative narrows the view, positive widens it. Zooming does not end the
    // frame's handling, so a step can go with it.
    const float dt = engine::Time::unscaledDeltaTime();
    if (Input::GetKey(KeyCode::Plus)) {
      cameraController->ApplyZoomDelta(-kZoomPixelsPerSecond * dt);
    }
    if (Input::GetKey(KeyCode::Minus)) {
      cameraController->ApplyZoomDelta(kZoomPixelsPerSecond * dt);
    }
  }
  Player* hero = game->GetPlayer();
  if (hero == nullptr) {
    return;
  }
  if (Input::GetKeyDown(KeyCode::C) || Input::GetKeyDown(KeyCode::Home)) {
    game->SetCameraPosition(hero->transform().position(), false);
  }
  if (Input::GetKeyDown(KeyCode::R)) {
    Retry(*game);
    return;
  }
  // Ends the frame's key handling even when there is no other hero to choose.
  if (Input::GetKeyDown(KeyCode::Tab)) {
    if (const auto target = NextHeroTarget(*game, Input::GetKeyDownModifiers(KeyCode::Tab).shift)) {
      InputManager::SendTap(*target);
    }
    return;
  }
  const Vector2 direction = PressedDirection();
  if (direction != Vector2(0.0f)) {
    // Stored before the step is tried, so a press that moves nobody still aims the next Space or
    // Return.
    lastDirection = direction;
    Step(*game, direction);
    return;
  }
  if ((Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return)) && Ready(*game)) {
    if (const auto target = ActionTarget(*game, engine::Camera::main(), *hero, lastDirection)) {
      InputManager::SendTap(*target);
    }
  }
}

void KeyboardControls::Step(GameManager& game, const Vector2& screenDirection) {
  const engine::Camera* camera = engine::Camera::main();
  const Player* hero = game.GetPlayer();
  // The readiness test must stay ahead of the waypoint test, as it is what rules out a null hero.
  if (camera == nullptr || !Ready(game) || hero->currentWaypoint == nullptr) {
    return;  // a step is a tap on a neighbour: only when the board is ready for one
  }
  const Waypoint& from = *hero->currentWaypoint;
  if (const auto direction = BoardDirectionFor(*camera, from.transform().position(), screenDirection)) {
    if (const auto target = StepTarget(game, from, *direction)) {
      InputManager::SendTap(*target);
    }
  }
}

void KeyboardControls::Retry(GameManager& game) {
  if (game.IsPlayerDead()) {
    return;  // the level is already restarting
  }
  if (SoundManager::Instance != nullptr) {
    SoundManager::Instance->PlayMenuClick(false);
  }
  // As the menu's Retry: the running level again, without its intro.
  game.LoadLevel(engine::SceneManager::Get().GetActiveSceneIndex(), 0.25f);
}

std::optional<Direction> KeyboardControls::BoardDirectionFor(const engine::Camera& camera, const Vector3& from,
                                                             const Vector2& screenDirection) {
  std::optional<Direction> best;
  // Starting from the limit's cosine instead of -1 means a direction must lie within kMatchDegrees
  // of the press to be chosen at all. If Up appears 30 degrees off the press (0.87) and Right 60
  // degrees off (0.5), Up wins, provided 0.87 beats the limit. With no match the result is empty
  // and no tap is sent.
  float bestCosine = std::cos(kMatchDegrees * engine::Mathf::Deg2Rad);
  for (Direction direction : kDirections) {
    const Vector2 seen = ScreenStep(camera, from, from + DirectionUtils::GetDirectionVector(direction));
    const float cosine = Cosine(seen, screenDirection);
    if (cosine > bestCosine) {
      bestCosine = cosine;
      best = direction;
    }
  }
  return best;
}

std::optional<Vector3> KeyboardControls::StepTarget(const GameManager& game, const Waypoint& from, Direction direction) {
  // A linked neighbour comes first; the farther waypoint counts only while an enemy stands on it,
  // so a key press never sends a tap to an empty distant tile.
  if (const Waypoint* linked = from.GetConnectedWaypoint(direction)) {
    return linked->transform().position();
  }
  const Waypoint* far = game.GetNextAttackableWorldWaypoint(from, direction);
  if (far != nullptr && far->characterOnWaypoint != nullptr && far->characterOnWaypoint->IsEnemy()) {
    return far->transform().position();
  }
  return std::nullopt;
}

std::optional<Vector3> KeyboardControls::ActionTarget(const GameManager& game, const engine::Camera* camera,
                                                      const Player& hero, const Vector2& preferred) {
  const Waypoint* own = hero.currentWaypoint;
  if (own == nullptr) {
    return std::nullopt;
  }
  // A switch under the hero takes precedence over every enemy, and is worked by a tap on the
  // hero's own tile.
  if (own->manualSwitch != nullptr) {
    return own->transform().position();
  }
  std::optional<Vector3> best;
  float bestCosine = -3.0f;
  for (const BasicEnemy* enemy : game.GetEnemies()) {
    if (enemy->IsDead() || enemy->currentWaypoint == nullptr || !enemy->gameObject().activeInHierarchy()) {
      continue;
    }
    // An enemy qualifies by being highlighted, at whatever distance, or by standing on a
    // neighbouring waypoint.
    if (!enemy->highlighted && !own->IsNeighbour(enemy->currentWaypoint)) {
      continue;
    }
    const Vector3 at = enemy->currentWaypoint->transform().position();
    const float cosine =
        camera != nullptr ? Cosine(ScreenStep(*camera, own->transform().position(), at), preferred) : -2.0f;
    // The first candidate is accepted whatever its cosine, so a target is found even without a
    // camera or a usable direction. Later ones must be strictly closer to the preferred direction,
    // so ties keep the earlier enemy.
    if (!best || cosine > bestCosine) {
      best = at;
      bestCosine = cosine;
    }
  }
  return best;
}

std::optional<Vector3> KeyboardControls::NextHeroTarget(const GameManager& game, bool backwards) {
  std::vector<const Player*> living;
  std::size_t selected = 0;
  for (engine::GameObject* object : game.gameObject().scene().FindGameObjectsWithTag("Player")) {
    const Player* hero = object->GetComponent<Player>();
    if (hero == nullptr || hero->IsDead() || hero->currentWaypoint == nullptr) {
      continue;
    }
    if (hero == game.GetPlayer()) {
      // The list's size before the push is the index this hero is about to get.
      selected = living.size();
    }
    living.push_back(hero);
  }
  if (living.size() < 2) {
    return std::nullopt;
  }
  // The size is added before subtracting because the index is unsigned and 0 - 1 would wrap to a
  // huge number. With three heroes and the first selected, backwards gives (0 + 3 - 1) % 3 = 2,
  // the last; forwards from the last gives 3 % 3 = 0.
  const std::size_t next = backwards ? (selected + living.size() - 1) % living.size() : (selected + 1) % living.size();
  return living[next]->currentWaypoint->transform().position();
}

}  // namespace game
