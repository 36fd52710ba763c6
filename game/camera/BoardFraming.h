// The part of the screen a level's board may use, and the camera distance that fits a board into it.
#pragma once

#include <span>
#include <vector>

#include "engine/math/Types.h"

namespace game {

// The camera looks down at the board at a fixed tilt, facing +z, centred on the level's centre. The short
// side of the screen shows the same extent in both orientations (the camera controller converts its field
// of view when the device turns). BoardFraming finds the smallest distance at which every tile of the board,
// and the figures standing on it, lie inside the usable part of the screen, for the shape of the screen the
// level opens on (or for several shapes at once):
// - a margin along every edge;
// - a box in each bottom corner for the controls there (the "Tutorial" label, the solution button);
// - a band across the top for the tutorial banner and the top corner controls.
// The banner and the controls are laid out in canvas units that scale with the screen (reference
// 1080 x 1920, matched halfway between width and height), so their share of the screen depends on its shape.
class BoardFraming {
 public:
  // Viewport fractions kept free along the sides and the bottom.
  static constexpr float kSideMargin = 0.06f;
  static constexpr float kBottomMargin = 0.04f;
  // Canvas units kept free from the top edge down: the banner's 20-unit gap and 170-unit height, and room
  // below it.
  static constexpr float kTopBandCanvasUnits = 215.0f;
  // While a tutorial panel shows, the level's label and the menu button move down below it: 400 units.
  static constexpr float kTutorialTopBandCanvasUnits = 400.0f;
  // Canvas units of each bottom corner box: the widest control there (the 400-unit label 40 units in, or a
  // 300-unit button 40 units in) with room, and the tallest (150 units up).
  static constexpr float kCornerWidthCanvasUnits = 460.0f;
  static constexpr float kCornerHeightCanvasUnits = 170.0f;
  // Half a tile around each waypoint, the height of a figure and its behaviour icon above it, and the depth
  // of the ground under the tile that shows on its near side.
  static constexpr float kTileHalfSize = 0.5f;
  static constexpr float kFigureHeight = 1.0f;
  static constexpr float kBaseDepth = 0.6f;
  // Screen shapes (width / height) the framing must serve: 16:9 and 4:3, held sideways and upright.
  static constexpr float kScreenShapes[] = {16.0f / 9.0f, 4.0f / 3.0f, 9.0f / 16.0f, 3.0f / 4.0f};

  // The top band's share of the height of a screen of the given shape (width / height).
  static float TopMargin(float screenShape, float topBandCanvasUnits = kTopBandCanvasUnits);
  // A bottom corner box's share of the width and of the height of a screen of the given shape.
  static engine::Vector2 CornerBox(float screenShape);

  // Whether a viewport point (x, y from the bottom-left, z the depth) is inside the usable part of a screen
  // of the given shape.
  static bool IsUsable(const engine::Vector3& viewport, float screenShape,
                       float topBandCanvasUnits = kTopBandCanvasUnits);

  // The points that have to be seen for a board with these waypoint positions: each tile's corners on the
  // ground, the top of a figure standing at its centre and the foot of the ground under its near edge.
  static std::vector<engine::Vector3> PointsToShow(const std::vector<engine::Vector3>& waypointPositions);

  // The smallest distance along the view, from the camera to `center`, at which every point lies in the
  // usable part of each of `screenShapes`, for a camera tilted down by `tilt` degrees with a landscape
  // vertical field of view of `fieldOfView` degrees; never below `minDistance`.
  // Takes time proportional to the number of points, and the fit itself to the number of distinct
  // heights and depths among them.
  static float FitDistance(const std::vector<engine::Vector3>& points, const engine::Vector3& center, float tilt,
                           float fieldOfView, float minDistance, float topBandCanvasUnits = kTopBandCanvasUnits,
                           std::span<const float> screenShapes = kScreenShapes);

  // Where the camera looks and from how far: the view's centre on the ground and the distance to it.
  struct Framing {
    engine::Vector3 aim{0.0f};
    float distance = 0.0f;
  };
  // The closest framing of the points on a screen of one shape: the view's centre moves off `center` so
  // that the board sits in the middle of the usable part (which the top band makes lopsided), and the
  // distance is then fitted as FitDistance does around that centre.
  static Framing Fit(const std::vector<engine::Vector3>& points, const engine::Vector3& center, float tilt,
                     float fieldOfView, float minDistance, float topBandCanvasUnits, float screenShape);

  // The viewport point of `world` seen from a camera at `distance` from `center`, on a screen of the given
  // shape (the same projection as the game's camera after its orientation conversion).
  static engine::Vector3 Project(const engine::Vector3& world, const engine::Vector3& center, float distance,
                                 float tilt, float fieldOfView, float screenShape);
};

}  // namespace game
