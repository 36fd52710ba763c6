// The player's view kept through a position taken back.
#include "game/hints/PlayerView.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraController.h"

namespace game {

// Copies the main camera's position, rotation and field of view, and writes them to whichever
// camera is main when PutBack runs. Without a camera in Take, held_ stays false and PutBack does
// nothing.
PlayerView PlayerView::Take() {
  PlayerView view;
  if (const engine::Camera* camera = engine::Camera::main()) {
    view.position_ = camera->transform().position();
    view.rotation_ = camera->transform().rotation();
    view.fieldOfView_ = camera->fieldOfView;
    view.held_ = true;
  }
  return view;
}

void PlayerView::PutBack() const {
  // Looked up again because a scene load may lie between Take and PutBack.
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr || !held_) {
    return;
  }
  camera->transform().SetPosition(position_);
  camera->transform().SetRotation(rotation_);
  camera->fieldOfView = fieldOfView_;
  if (auto* controller = camera->GetComponent<CameraController>()) {
    controller->lerpPosition = false;
  }
}

}  // namespace game
