// The main camera's placement, intro flight, glide, pan, zoom and orientation handling.
#include "game/camera/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3Utils.h"
#include "engine/scene/Camera.h"
#include "game/audio/SoundManager.h"
#include "game/camera/LevelArea.h"
#include "game/turns/GameManager.h"

namespace game {

using engine::Mathf;
using engine::Screen;
using engine::ScreenOrientation;
using engine::Vector3;
using engine::Vector3Utils;

namespace {

// A value that is neither portrait nor landscape fails both this test and the next, so
// AdaptToScreenOrientation converts nothing for it.
bool IsPortrait(ScreenOrientation o) {
  return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}
bool IsLandscape(ScreenOrientation o) {
  return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

// The intro ends once the field of view has come this close to its resting value.
constexpr float kIntroFovTolerance = 0.05f;
// The closest zoom shows at least this many tiles across the short side of the screen.
constexpr float kTilesAcrossAtClosestZoom = 6.0f;
// The glide margins widen as the player zooms in, but always leave the middle half of the screen.
constexpr float kMaxViewportMargin = 0.25f;

}  // namespace

void CameraController::Start() {
  if (myCamera_ != nullptr) {
    return;
  }
  myCamera_ = GetComponent<engine::Camera>();
  if (myCamera_ == nullptr) {
    myCamera_ = engine::Camera::main();
  }
  if (myCamera_ == nullptr) {
    engine::Log::Error("The camera controller has no camera to drive");
    return;
  }
  if (levelArea == nullptr) {
    levelArea = engine::Object::FindObjectOfType<LevelArea>();
    if (levelArea == nullptr) {
      engine::Log::Warning("The scene has no level area: the camera centres on the origin and cannot pan");
    }
  }
  levelPlane_ = GroundPlane::Make();
  // Until an intro is prepared there is nowhere to fly to: an intro that ends without one leaves the
  // camera where it stands.
  targetPosition = myCamera_->transform().position();

  ReadViewValues();
  RestoreKeptZoom();
  UpdateViewportMargins();
}

void CameraController::ReadViewValues() {
  framedWidth_ = Screen::width();
  framedHeight_ = Screen::height();
  startFOV = myCamera_->fieldOfView;
  // The short side shows 2 d tan(fov / 2) at distance d: a sixth of that is one tile at the closest zoom.
  const float distance = glm::length(myCamera_->transform().position() - viewCenter());
  const float tileSixth =
      2.0f * std::atan(kTilesAcrossAtClosestZoom * 0.5f / std::max(distance, 1e-3f)) * Mathf::Rad2Deg;
  minFOV = std::min(10.0f, tileSixth);
  maxFOV = 30.0f;
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  portraitAspect = std::min(w, h) / std::max(w, h);
  landscapeAspect = std::max(w, h) / std::min(w, h);
  AdaptToScreenOrientation();
}

void CameraController::FrameAgain() {
  const float zoom = startFOV > 0.0f ? myCamera_->fieldOfView / startFOV : 1.0f;
  // The level's values are landscape ones: the controller goes back to its landscape state, and reading
  // them converts them for the screen as it is.
  if (screenIsPortaitMode) {
    zoomSpeed *= 0.5f;
    screenIsPortaitMode = false;
  }
  previousScreenOrientation = ScreenOrientation::LandscapeLeft;
  framingCenter = framing->ApplyTo(*myCamera_, *levelArea);
  ReadViewValues();
  myCamera_->fieldOfView = Mathf::Clamp(startFOV * zoom, minFOV, maxFOV);
  UpdateViewportMargins();
  targetPosition = myCamera_->transform().position();
  lerpPosition = false;
  if (GameManager::DoLevelIntro && !introDone) {
    // An intro flies toward a view that is no longer the right one: the new view is where it ends.
    myCamera_->fieldOfView = startFOV;
    UpdateViewportMargins();
    GameManager::DoLevelIntro = false;
  }
}

thread_local float CameraController::keptZoom_ = 1.0f;
thread_local int CameraController::keptZoomScene_ = -1;

void CameraController::RestoreKeptZoom() {
  const int scene = engine::SceneManager::Get().GetActiveSceneIndex();
  const bool reloaded = scene == keptZoomScene_ && !IsMainMenu() && !GameManager::DoLevelIntro;
  keptZoomScene_ = -1;
  if (!reloaded) {
    keptZoom_ = 1.0f;
    return;
  }
  myCamera_->fieldOfView = Mathf::Clamp(startFOV * keptZoom_, minFOV, maxFOV);
}

// The tangent of the half angle is scaled by sqrt(a / b), which is the long side over the short
// side going to portrait and its inverse going back, so a round trip restores the angle. On a 16:9
// screen 10 degrees becomes about 17.7 and 30 becomes about 50.9.
float CameraController::ConvertFOV(bool fromLandscape, float fov) const {
  const float a = fromLandscape ? landscapeAspect : portraitAspect;
  const float b = fromLandscape ? portraitAspect : landscapeAspect;
  return 2.0f * std::atan(std::sqrt(a) * std::tan(fov * 0.017453292f * 0.5f) / std::sqrt(b)) * 57.29578f;
}

void CameraController::AdaptToScreenOrientation() {
  currentScreenOrientation = Screen::orientation();
  if (currentScreenOrientation == previousScreenOrientation) {
    return;
  }
  bool fromLandscape = false;
  float zoomFactor = 1.0f;
  if (IsLandscape(previousScreenOrientation) && IsPortrait(currentScreenOrientation)) {
    fromLandscape = true;
    zoomFactor = 2.0f;
    screenIsPortaitMode = true;
  } else if (IsPortrait(previousScreenOrientation) && IsLandscape(currentScreenOrientation)) {
    fromLandscape = false;
    zoomFactor = 0.5f;
    screenIsPortaitMode = false;
  } else {
    // Turning from one landscape side to the other, or between the two portrait ones, keeps the
    // screen's shape, so only the remembered orientation changes.
    previousScreenOrientation = currentScreenOrientation;
    return;
  }
  // The resting, current, minimum and maximum angles change form together; converting only some
  // would make the zoom clamp or the end of the intro compare landscape angles with portrait ones.
  startFOV = ConvertFOV(fromLandscape, startFOV);
  myCamera_->fieldOfView = ConvertFOV(fromLandscape, myCamera_->fieldOfView);
  // The factors 2 and 0.5 cancel over a round trip: 0.1 becomes 0.2 in portrait and 0.1 again in
  // landscape.
  zoomSpeed *= zoomFactor;
  minFOV = ConvertFOV(fromLandscape, minFOV);
  maxFOV = ConvertFOV(fromLandscape, maxFOV);
  UpdateViewportMargins();
  previousScreenOrientation = currentScreenOrientation;
}

void CameraController::UpdateViewportMargins() {
  // Margins widen as the player zooms in: 0.15 at 10 degrees and 0.05 at 30 in landscape.
  viewPortMarginX = std::min((screenIsPortaitMode ? 3.0f : 1.5f) / myCamera_->fieldOfView, kMaxViewportMargin);
  viewPortMarginY = viewPortMarginX;
}

Vector3 CameraController::ScreenCenter() const {
  return Vector3(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0.0f);
}

bool CameraController::GroundHit(const Vector3& screenPoint, Vector3& hit) const {
  return GroundPlane::ScreenPointToGround(*myCamera_, levelPlane_, screenPoint, hit);
}

// Shifting the camera without turning it shifts its centre ray by the same offset. If that ray
// hits (2, 0, 3) and (5, 0, 3) is wanted, the camera moves by (3, 0, 0).
Vector3 CameraController::GetCameraPositionFocusedOnWorldPosition(const Vector3& worldPosition) const {
  const Vector3 current = myCamera_->transform().position();
  Vector3 hit;
  if (!GroundHit(ScreenCenter(), hit)) {
    return current;
  }
  return current + (worldPosition - hit);
}

// Moves the camera only by the amount the point exceeds a margin. With a margin of 0.15, a point
// at x = 0.95 is clamped to 0.85, so s.x is 0.6 and the ground seen there is brought to the
// centre. A point already inside gives no shift.
void CameraController::PutPositionInsideCameraMargins(const Vector3& newPositionInWorld, bool lerp) {
  Vector3 hit1;
  if (!GroundHit(ScreenCenter(), hit1)) {
    return;
  }
  const Vector3 viewport = myCamera_->WorldToViewportPoint(newPositionInWorld);
  const engine::Vector2 vp(viewport.x, viewport.y);
  const engine::Vector2 clamped(Mathf::Clamp(vp.x, viewPortMarginX, 1.0f - viewPortMarginX),
                                Mathf::Clamp(vp.y, viewPortMarginY, 1.0f - viewPortMarginY));
  // The viewport point that has to come to the screen centre; the centre itself when vp is inside.
  const engine::Vector2 s = viewportCenter + vp - clamped;
  Vector3 hit2;
  if (!GroundHit(Vector3(s.x * static_cast<float>(Screen::width()), s.y * static_cast<float>(Screen::height()), 0.0f),
                 hit2)) {
    return;
  }
  const Vector3 newPosition = myCamera_->transform().position() + (hit2 - hit1);
  if (lerp) {
    targetPosition = newPosition;
  } else {
    myCamera_->transform().SetPosition(newPosition);
  }
  // An immediate placement also cancels a glide in progress, which would otherwise pull the camera
  // to its old target.
  lerpPosition = lerp;
  lerpPositionSpeed = 5.0f;
}

void CameraController::SetPosition(const Vector3& newPositionInWorld, bool init) {
  if (!init) {
    if (myCamera_ != nullptr) {
      PutPositionInsideCameraMargins(newPositionInWorld, true);
    }
    return;
  }
  Start();
  if (myCamera_ == nullptr) {
    return;
  }
  myCamera_->transform().SetPosition(GetCameraPositionFocusedOnWorldPosition(viewCenter()));
  PutPositionInsideCameraMargins(newPositionInWorld, false);
  if (!GameManager::DoLevelIntro && !IsMainMenu()) {
    return;
  }
  // The main menu flies in silently.
  if (SoundManager::Instance != nullptr && !IsMainMenu()) {
    SoundManager::Instance->PlayLevelIntro();
  }
  InitializeIntroVariables();
}

void CameraController::InitializeIntroVariables() {
  targetPosition = myCamera_->transform().position();
  myCamera_->transform().SetPosition(GetCameraPositionFocusedOnWorldPosition(viewCenter()));
  const bool menu = IsMainMenu();
  const float duration = menu ? 4.0f : levelIntroDuration;
  myCamera_->fieldOfView *= menu ? 2.0f : 3.0f;
  introFOVSpeed = (myCamera_->fieldOfView - startFOV) / duration;
  const Vector3 toTarget = targetPosition - myCamera_->transform().position();
  transformToTargetNormalized = Vector3Utils::Normalized(toTarget);
  introPositionSpeed = glm::length(toTarget) / duration;
}

void CameraController::LateUpdate() {
  if (myCamera_ == nullptr) {
    return;
  }
  const float dt = engine::Time::deltaTime();
  if (framing && levelArea != nullptr && (Screen::width() != framedWidth_ || Screen::height() != framedHeight_)) {
    FrameAgain();
  }
  AdaptToScreenOrientation();
  if (GameManager::DoLevelIntro && !introDone) {
    PlayIntroStep(dt);
  } else if (lerpPosition) {
    lerpPositionSpeed = GameManager::DoLevelIntro ? introPositionSpeed : 5.0f;
    engine::Transform& t = myCamera_->transform();
    t.SetPosition(Vector3Utils::Lerp(t.position(), targetPosition, Mathf::Clamp01(lerpPositionSpeed * dt)));
    if (Vector3Utils::SqrMagnitude(t.position() - targetPosition) < 1e-4f) {
      lerpPosition = false;
    }
  }
  if (!GameManager::DoLevelIntro && !introDone) {
    introDone = true;
  }
}

void CameraController::PlayIntroStep(float dt) {
  // In a level the view narrows at a constant rate; the main menu eases towards the resting view instead.
  float fov = myCamera_->fieldOfView;
  fov = IsMainMenu() ? Mathf::Lerp(fov, startFOV, introFOVSpeed * 0.1f * dt) : fov - introFOVSpeed * dt;
  myCamera_->fieldOfView = fov;
  engine::Transform& t = myCamera_->transform();
  t.SetPosition(t.position() + transformToTargetNormalized * introPositionSpeed * dt);
  // One frame can step over the tolerance band: 20 degrees per second at 60 frames per second is
  // 0.33 a frame. The first test catches that, and the exact resting values are then set.
  if (fov < startFOV || std::fabs(fov - startFOV) < kIntroFovTolerance) {
    myCamera_->fieldOfView = startFOV;
    t.SetPosition(targetPosition);
    GameManager::DoLevelIntro = false;
  }
}

void CameraController::MoveCamera(const Vector3& oldMousePosition, const Vector3& newMousePosition) {
  // Comes before every early return, so a drag stops the glide even when it misses the ground.
  lerpPosition = false;
  if (myCamera_ == nullptr) {
    return;
  }
  Vector3 p1;
  Vector3 p2;
  if (!GroundHit(oldMousePosition, p1) || !GroundHit(newMousePosition, p2)) {
    return;
  }
  engine::Transform& t = myCamera_->transform();
  // If the old point shows ground (1, 0, 0) and the new one (3, 0, 0), the camera moves by (-2, 0,
  // 0), which puts the first under the finger.
  const Vector3 candidate = t.position() + (p1 - p2);
  // The ground point that would come under the screen centre.
  const engine::Ray view{candidate, t.forward()};
  float enter = 0.0f;
  if (!levelPlane_.Raycast(view, enter)) {
    return;
  }
  // The comparison is strict, so without a level area the radius of 0 refuses every pan.
  if (Vector3Utils::Distance(view.GetPoint(enter), levelCenter()) < levelRadius()) {
    t.SetPosition(candidate);
  }
}

void CameraController::ApplyZoomDelta(float deltaZoom) {
  if (myCamera_ == nullptr) {
    return;
  }
  myCamera_->fieldOfView = Mathf::Clamp(myCamera_->fieldOfView + zoomSpeed * deltaZoom, minFOV, maxFOV);
  UpdateViewportMargins();
  keptZoom_ = myCamera_->fieldOfView / startFOV;
}

Vector3 CameraController::levelCenter() const {
  return levelArea != nullptr ? levelArea->center : Vector3(0.0f);
}

float CameraController::levelRadius() const {
  return levelArea != nullptr ? levelArea->radius : 0.0f;
}

// Rests on scene order: whichever scene has index 0 gets the silent intro with its own duration
// and widening.
bool CameraController::IsMainMenu() {
  return engine::SceneManager::Get().GetActiveSceneIndex() == 0;
}

}  // namespace game
