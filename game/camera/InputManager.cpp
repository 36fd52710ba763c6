// The per-frame reading of the pointer: taps to the turn controller, pans and pinches to the camera.
#include "game/camera/InputManager.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3Utils.h"
#include "engine/scene/Camera.h"
#include "game/camera/CameraController.h"
#include "game/hints/LevelSolutionManager.h"
#include "game/hints/UndoManager.h"
#include "game/turns/GameManager.h"

namespace game {

using engine::Input;
using engine::Vector3;
using engine::Vector3Utils;

void InputManager::Start() {
  plane = GroundPlane::Make();
  if (engine::Camera* camera = engine::Camera::main()) {
    cameraController = camera->GetComponent<CameraController>();
  }
  minMouseMovement = static_cast<float>(engine::Screen::width()) * 0.01f;
}

void InputManager::Update() {
  GameManager* game = GameManager::Instance;
  if (game == nullptr || game->levelCleared) {
    return;
  }
  if (game->menuOpen || GameManager::DoLevelIntro) {
    // Everything waits; when the block ends the pointer continues from where it is, without a jump.
    previousMousePosition = Input::mousePosition();
    startMousePosition = previousMousePosition;
    return;
  }
  if (game->usedPlayerLocator) {
    // The hero indicator took this press: its release is not also a tap on the board.
    game->usedPlayerLocator = false;
    return;
  }
  Wheel();
  if (Glide() || Pinch()) {
    return;
  }
  if (Input::GetMouseButtonDown(0) || doubleTouch) {
    Press();
  } else if (Input::GetMouseButtonUp(0)) {
    Release();
  } else if (Input::GetMouseButton(0)) {
    Hold();
  }
}

bool InputManager::Glide() {
  // The squared step (square pixels) is compared with the threshold itself, not with its square.
  if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0) ||
      Vector3Utils::SqrMagnitude(mouseMovement) <= minMouseMovement) {
    return false;
  }
  // Each glide frame divides the remaining step by at least 1.15, by more as time since release grows.
  const float factor = std::sqrt(engine::Time::time() + 1.0f - timeAtButtonUp) * 1.15f;
  mouseMovement /= factor;
  const Vector3 next = previousMousePosition + mouseMovement;
  if (cameraController != nullptr) {
    cameraController->MoveCamera(previousMousePosition, next);
  }
  previousMousePosition = next;
  return true;
}

void InputManager::Wheel() {
  const float notches = Input::mouseScrollDelta().y;
  if (notches != 0.0f && cameraController != nullptr) {
    cameraController->ApplyZoomDelta(-notches * kWheelPixelsPerNotch);
  }
}

bool InputManager::Pinch() {
  if (Input::touchCount() != 2) {
    return false;
  }
  mouseMovement = Vector3(0.0f);
  doubleTouch = true;
  const engine::Touch& t0 = Input::GetTouch(0);
  const engine::Touch& t1 = Input::GetTouch(1);
  const engine::Vector2 earlier0 = t0.position - t0.deltaPosition;
  const engine::Vector2 earlier1 = t1.position - t1.deltaPosition;
  // Fingers moving together widen the view, fingers moving apart narrow it.
  const float delta = glm::distance(earlier0, earlier1) - glm::distance(t0.position, t1.position);
  if (cameraController != nullptr) {
    cameraController->ApplyZoomDelta(delta);
  }
  return true;
}

void InputManager::Press() {
  // Also the first frame after a pinch: a finger left on the screen starts afresh from where it is.
  previousMousePosition = Input::mousePosition();
  startMousePosition = previousMousePosition;
  cameraMoved = false;
  doubleTouch = false;
  mouseMovement = Vector3(0.0f);  // stops a running glide
}

void InputManager::Release() {
  if (cameraMoved) {
    // The glide starts on the next frame if the last frame's pan step was large enough.
    timeAtButtonUp = engine::Time::time();
    return;
  }
  Tap(Input::mousePosition());
}

void InputManager::Tap(const Vector3& screenPoint) {
  const engine::Camera* camera = engine::Camera::main();
  Vector3 hit;
  if (camera == nullptr || !GroundPlane::ScreenPointToGround(*camera, plane, screenPoint, hit)) {
    return;
  }
  // Whole board units, halves to the even neighbour; y is 0 as the plane is the ground.
  SendTap(Vector3(engine::Mathf::RoundHalfEven(hit.x), engine::Mathf::RoundHalfEven(hit.y),
                  engine::Mathf::RoundHalfEven(hit.z)));
}

void InputManager::SendTap(const Vector3& destination) {
  GameManager* game = GameManager::Instance;
  if (game == nullptr) {
    return;
  }
  UndoManager* undo = UndoManager::Instance;
  if (undo != nullptr) {
    undo->BeforeTap();
  }
  game->ResetTargetDestination();
  game->MovePlayer(destination);
  if (undo != nullptr) {
    undo->TapSent(destination);
  }
  if (LevelSolutionManager* solution = LevelSolutionManager::Instance; solution != nullptr && solution->isRecording) {
    solution->AddStepToSolution(destination);
  }
}

void InputManager::Hold() {
  newMousePosition = Input::mousePosition();
  if (Vector3Utils::Equal(newMousePosition, previousMousePosition)) {
    mouseMovement = Vector3(0.0f);
    return;
  }
  if (!cameraMoved) {
    cameraMoved = Vector3Utils::Distance(startMousePosition, newMousePosition) > minMouseMovement;
  }
  if (cameraMoved) {
    mouseMovement = newMousePosition - previousMousePosition;
    if (cameraController != nullptr) {
      cameraController->MoveCamera(previousMousePosition, newMousePosition);
    }
  }
  // Also while under the threshold: the first pan step covers only the last frame's movement.
  previousMousePosition = newMousePosition;
}

}  // namespace game
