// A level's authored camera: height, downward tilt and field of view, with defaults that frame the board.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "game/camera/BoardFraming.h"

namespace engine {
class Camera;
}

namespace game {

class LevelArea;

// Filled by the level loader from the level file's optional "camera" object
// ({"height": h, "tilt": degrees, "fieldOfView": degrees}); anything left out keeps its default.
struct LevelCameraSettings {
  static constexpr float kDefaultTilt = 55.0f;
  // A landscape value inside the zoom bounds [10, 30]; in portrait the camera controller converts it.
  static constexpr float kDefaultFieldOfView = 20.0f;
  static constexpr float kMinTilt = 20.0f;
  static constexpr float kMaxTilt = 90.0f;
  static constexpr float kMinFieldOfView = 10.0f;
  static constexpr float kMaxFieldOfView = 30.0f;
  static constexpr float kMaxHeight = 200.0f;
  // Without an authored height, the camera stands just far enough for every tile and figure of the board to
  // lie inside the usable part of the screen the level opens on, clear of the edges, the tutorial banner
  // and the corner controls (BoardFraming); but the short side of the screen never shows less than 3.5
  // board units, so a board of two tiles is not blown up to fill the screen.
  static constexpr float kMinShortSideExtent = 3.5f;

  std::optional<float> height;              // world units above the ground
  float tilt = kDefaultTilt;                // downward pitch in degrees, the x angle of the camera's rotation
  float fieldOfView = kDefaultFieldOfView;  // vertical, degrees, in landscape
  // Set by the scene builder for a level with tutorial texts (not read from the file): the fitted height
  // then keeps the board clear of the tutorial panel and the controls that move below it.
  bool clearOfTutorialPanel = false;

  // What is wrong with the values, one message per field (empty when all are usable). Messages name the
  // field's key, e.g. "\"tilt\" must be between 20 and 90 degrees, not 100".
  std::vector<std::string> Problems() const;

  // The height used for a level with this area on a screen of this shape (width / height): the authored
  // one, or the fitted default.
  float HeightFor(const LevelArea& area, float screenShape) const;
  // The ground point the camera looks at and its distance along the view: for an authored height the
  // level's centre, else the fitted framing, whose centre sits off the level's where the interface leaves
  // more room on one side.
  BoardFraming::Framing FramingFor(const LevelArea& area, float screenShape) const;

  // Turns the camera down by `tilt` (facing +z), sets its field of view and places it at HeightFor(area) for
  // the screen's present shape, looking at the framing's centre, which it returns. The camera controller
  // later only moves it and changes the field of view.
  engine::Vector3 ApplyTo(engine::Camera& camera, const LevelArea& area) const;
};

}  // namespace game
