// Turns the pointer and the touch list into the three actions of a level: tap a board point, drag to pan
// (gliding on after release), pinch to zoom.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Plane.h"
#include "engine/math/Types.h"
#include "game/camera/GroundPlane.h"

namespace game {

class CameraController;

// One per level scene. Each frame exactly one case applies, tried in this order: level cleared (nothing
// at all), blocked by the menu or the intro (positions tracked, nothing else), the hero indicator's tap
// consumed, glide, pinch, press, release (as the end of a pan or as a tap), hold.
class InputManager : public engine::Component {
 public:
  // One notch of the mouse wheel zooms as a pinch of this many pixels does (wheel up narrows the view).
  static constexpr float kWheelPixelsPerNotch = 40.0f;

  void Start() override;
  void Update() override;

  // A tap on the board point `destination` (whole units), as a tap on the screen gives it: the queued walk
  // is dropped, the turn controller acts, and a recording solution takes the point. Keys use it too.
  static void SendTap(const engine::Vector3& destination);

 private:
  bool Glide();
  void Wheel();
  bool Pinch();
  void Press();
  void Release();
  void Hold();
  void Tap(const engine::Vector3& screenPoint);

  engine::Plane plane = GroundPlane::Make();
  engine::Vector3 previousMousePosition{0.0f};  // during a glide, a virtual pointer that keeps moving
  engine::Vector3 startMousePosition{0.0f};
  engine::Vector3 newMousePosition{0.0f};
  engine::Vector3 mouseMovement{0.0f};  // the last frame's pan step; after release, the glide's step
  float minMouseMovement = 0.0f;        // pixels a press may stray and still be a tap
  float timeAtButtonUp = 0.0f;
  CameraController* cameraController = nullptr;
  bool cameraMoved = false;  // the current press has become a pan
  bool doubleTouch = false;  // a pinch has run since the current press began
};

}  // namespace game
