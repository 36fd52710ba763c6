// Drives the scene's main camera: first placement, the level intro, keeping a position inside the screen
// margins, panning within the level's circle, pinch zoom, and portrait/landscape field-of-view conversion.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Screen.h"
#include "engine/math/Plane.h"
#include "engine/math/Types.h"
#include "game/camera/GroundPlane.h"
#include "game/camera/LevelCameraSettings.h"

namespace engine {
class Camera;
}

namespace game {

class LevelArea;

// Sits on the main camera. It never rotates the camera: it only moves it and changes its vertical field of
// view (degrees). The authored field of view and the bounds are landscape values; in portrait all of them
// are converted so that the long side of the screen keeps showing the same extent of the world. The bounds
// are 10 and 30 degrees, except that a camera far from a big board may zoom in further, until a tile at the
// view's centre spans a sixth of the screen's short side. The player's zoom outlives a restart of the
// level (a death or a retry); another level or the main menu starts from the level's own view.
class CameraController : public engine::Component {
 public:
  // The level's area; when the scene leaves it unset, the start step takes the scene's LevelArea.
  LevelArea* levelArea = nullptr;
  // The ground point the level's framing centres the view on; the level's centre when unset. Pans stay
  // bounded by the level's circle all the same.
  std::optional<engine::Vector3> framingCenter;
  // The level's camera values. With them, a change of the screen's size (the device turns, the window is
  // resized) frames the board again for the new shape, as the level opened on it, keeping the player's zoom
  // as a share of the resting view; without them the camera only converts its field of view when the screen
  // turns.
  std::optional<LevelCameraSettings> framing;
  float levelIntroDuration = 2.0f;  // the main menu's intro always lasts 4 s
  float zoomSpeed = 0.1f;           // degrees per pixel of pinch; doubled in portrait
  float startFOV = 0.0f;            // the resting field of view; the intro ends on it
  float minFOV = 0.0f;
  float maxFOV = 0.0f;
  float viewPortMarginX = 0.0f;
  float viewPortMarginY = 0.0f;  // always equal to viewPortMarginX
  float portraitAspect = 0.0f;
  float landscapeAspect = 0.0f;
  float lerpPositionSpeed = 5.0f;
  float introPositionSpeed = 0.0f;
  float introFOVSpeed = 0.0f;
  bool lerpPosition = false;
  bool screenIsPortaitMode = false;
  bool introDone = false;
  engine::Vector2 viewportCenter{0.5f, 0.5f};
  engine::Vector3 targetPosition{0.0f};
  engine::Vector3 transformToTargetNormalized{0.0f};
  engine::ScreenOrientation previousScreenOrientation = engine::ScreenOrientation::LandscapeLeft;
  engine::ScreenOrientation currentScreenOrientation = engine::ScreenOrientation::LandscapeLeft;

  // Binds the camera and reads its authored field of view. Runs once: the first placement of the scene
  // calls it early and the scene's own start step then finds the camera bound.
  void Start() override;
  // Orientation changes, then the intro or the glide.
  void LateUpdate() override;

  // With init: the scene's first placement (the level's centre, then the position brought inside the
  // margins at once), preparing the intro when the intro flag is set or the scene is the main menu.
  // Without: glide until the position stands inside the margins.
  void SetPosition(const engine::Vector3& newPositionInWorld, bool init);
  // Pans so that the ground under the old screen point (pixels) comes under the new one; a step that
  // would take the view's centre to the level's circle or beyond is dropped whole. Stops a glide.
  void MoveCamera(const engine::Vector3& oldMousePosition, const engine::Vector3& newMousePosition);
  // Field of view + zoomSpeed x deltaZoom, kept within [minFOV, maxFOV].
  void ApplyZoomDelta(float deltaZoom);

  // A landscape field of view in its portrait form (fromLandscape) or back, from the screen's two ratios.
  float ConvertFOV(bool fromLandscape, float fov) const;

  engine::Camera* myCamera() const { return myCamera_; }

  // The level is about to be loaded again (a death or a retry): the next camera of that scene starts at
  // the zoom the player last chose, instead of the level's own view.
  static void KeepZoomThroughReload(int sceneIndex) { keptZoomScene_ = sceneIndex; }

 private:
  void UpdateViewportMargins();
  engine::Vector3 GetCameraPositionFocusedOnWorldPosition(const engine::Vector3& worldPosition) const;
  void AdaptToScreenOrientation();
  void InitializeIntroVariables();
  void PutPositionInsideCameraMargins(const engine::Vector3& newPositionInWorld, bool lerp);
  void PlayIntroStep(float dt);
  bool GroundHit(const engine::Vector3& screenPoint, engine::Vector3& hit) const;
  engine::Vector3 ScreenCenter() const;
  engine::Vector3 levelCenter() const;
  engine::Vector3 viewCenter() const { return framingCenter.value_or(levelCenter()); }
  float levelRadius() const;
  static bool IsMainMenu();

  void RestoreKeptZoom();
  // The resting field of view and the zoom bounds from the camera's (landscape) field of view, converted to
  // the screen's orientation.
  void ReadViewValues();
  // Places the camera by `framing` for the screen as it is now, at the player's zoom; a running intro or
  // glide ends on the new view.
  void FrameAgain();

  // The zoom the player chose (field of view over the resting one), and the scene being reloaded with it;
  // per thread, as each world of a search or side-by-side replay reloads its own scenes.
  static thread_local float keptZoom_;
  static thread_local int keptZoomScene_;

  engine::Camera* myCamera_ = nullptr;
  // The screen the camera was last framed for.
  int framedWidth_ = 0;
  int framedHeight_ = 0;
  engine::Plane levelPlane_ = GroundPlane::Make();
};

}  // namespace game
