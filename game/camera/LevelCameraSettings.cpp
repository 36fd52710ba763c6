// Validation of a level's camera values and the placement of the camera from them.
#include "game/camera/LevelCameraSettings.h"

#include <cmath>
#include <sstream>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"
#include "engine/scene/Camera.h"
#include "game/camera/BoardFraming.h"
#include "game/camera/LevelArea.h"

namespace game {

namespace {

// A stream drops trailing zeros, so a limit of 200 reads "200" in a message, where std::to_string
// would give "200.000000".
std::string Describe(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

std::vector<std::string> LevelCameraSettings::Problems() const {
  std::vector<std::string> problems;
  // The finite test is needed because every comparison with NaN is false, so NaN would pass both
  // range checks. A missing height is no problem, as HeightFor then fits one.
  if (height && (!std::isfinite(*height) || *height <= 0.0f || *height > kMaxHeight)) {
    problems.push_back("\"height\" must be above 0 and at most " + Describe(kMaxHeight) + ", not " + Describe(*height));
  }
  if (!std::isfinite(tilt) || tilt < kMinTilt || tilt > kMaxTilt) {
    problems.push_back("\"tilt\" must be between " + Describe(kMinTilt) + " and " + Describe(kMaxTilt) +
                       " degrees, not " + Describe(tilt));
  }
  if (!std::isfinite(fieldOfView) || fieldOfView < kMinFieldOfView || fieldOfView > kMaxFieldOfView) {
    problems.push_back("\"fieldOfView\" must be between " + Describe(kMinFieldOfView) + " and " +
                       Describe(kMaxFieldOfView) + " degrees, not " + Describe(fieldOfView));
  }
  return problems;
}

float LevelCameraSettings::HeightFor(const LevelArea& area) const {
  if (height) {
    return *height;
  }
  // Half the short side's extent at distance d along the view is d x tan(fov / 2).
  const float tanHalf = std::tan(fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
  // With the default field of view of 20 degrees this is 2.5 / tan(10), about 14.2 units.
  const float minDistance = kMinShortSideExtent * 0.5f / tanHalf;
  const float distance = BoardFraming::FitDistance(BoardFraming::PointsToShow(area.allLevelPositions), area.center,
                                                   tilt, fieldOfView, minDistance,
                                                   clearOfTutorialPanel ? BoardFraming::kTutorialTopBandCanvasUnits
                                                                        : BoardFraming::kTopBandCanvasUnits);
  // The fitted distance runs along the tilted view, and its vertical part is the height. At the
  // default tilt of 55 degrees, 14.2 units give 14.2 x 0.819, about 11.6.
  return distance * std::sin(tilt * engine::Mathf::Deg2Rad);
}

// Expects values that passed Problems: the minimum tilt keeps sin(tilt) well above 0, which the
// division below needs. The height is fitted for this same tilt and field of view, so the three
// must be applied together. The camera keeps the centre's x and backs off along z: at a tilt of 55
// degrees and a height of 11.6 it stands about 8.1 units behind the centre.
void LevelCameraSettings::ApplyTo(engine::Camera& camera, const LevelArea& area) const {
  const engine::Quaternion rotation = engine::Quaternions::Euler(tilt, 0.0f, 0.0f);
  const engine::Vector3 forward = engine::Quaternions::Forward(rotation);
  const float h = HeightFor(area);
  // forward.y is -sin(tilt): walking back h / sin(tilt) along the view lifts the camera by h.
  const engine::Vector3 position = area.center - forward * (h / -forward.y);
  camera.transform().SetRotation(rotation);
  camera.transform().SetPosition(position);
  camera.fieldOfView = fieldOfView;
}

}  // namespace game
