// Validation of a level's camera values and the placement of the camera from them.
#include "game/camera/LevelCameraSettings.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"
#include "engine/scene/Camera.h"
#include "game/camera/BoardFraming.h"
#include "game/camera/LevelArea.h"

namespace game {

namespace {

// Checks a level's camera values and turns them into a camera pose. Problems reports unusable
// values as text and changes nothing; the other methods compute with the values unchecked, so it
// belongs before them. FramingFor is the core: it yields an aim point and a distance along the
// view, which HeightFor converts to a height and ApplyTo to a position, rotation and field of
// view.
std::string Describe(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

std::vector<std::string> LevelCameraSettings::Problems() const {
  std::vector<std::string> problems;
  // The isfinite test has to be there because NaN fails every comparison and would pass the range
  // checks. Zero is refused, 200 itself is accepted, and an unset height is no problem.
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

float LevelCameraSettings::HeightFor(const LevelArea& area, float screenShape) const {
  // The inverse of the division in FramingFor, so an authored height comes back unchanged: height
  // 10 at tilt 30 gives distance 20, and 20 x 0.5 is 10 again.
  return FramingFor(area, screenShape).distance * std::sin(tilt * engine::Mathf::Deg2Rad);
}

BoardFraming::Framing LevelCameraSettings::FramingFor(const LevelArea& area, float screenShape) const {
  const float sinTilt = std::sin(tilt * engine::Mathf::Deg2Rad);
  if (height) {
    // The distance is the slanted line of sight, hence the division by the sine. The minimum tilt
    // of 20 degrees keeps that sine well above zero.
    return {area.center, *height / sinTilt};
  }
  // Half the short side's extent at distance d along the view is d x tan(fov / 2).
  const float tanHalf = std::tan(fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
  // With the default 20 degree field of view this is 1.75 / tan(10 degrees), about 9.9 units.
  const float minDistance = kMinShortSideExtent * 0.5f / tanHalf;
  return BoardFraming::Fit(BoardFraming::PointsToShow(area.allLevelPositions), area.center, tilt, fieldOfView,
                           minDistance,
                           clearOfTutorialPanel ? BoardFraming::kTutorialTopBandCanvasUnits
                                                : BoardFraming::kTopBandCanvasUnits,
                           screenShape);
}

engine::Vector3 LevelCameraSettings::ApplyTo(engine::Camera& camera, const LevelArea& area) const {
  const engine::Quaternion rotation = engine::Quaternions::Euler(tilt, 0.0f, 0.0f);
  const engine::Vector3 forward = engine::Quaternions::Forward(rotation);
  // Both screen sides count as at least one pixel, so a screen reporting zero size cannot cause a
  // division by zero.
  const float width = static_cast<float>(std::max(engine::Screen::width(), 1));
  const BoardFraming::Framing framing =
      FramingFor(area, width / static_cast<float>(std::max(engine::Screen::height(), 1)));
  camera.transform().SetRotation(rotation);
  // Backing away from the aim point against the view direction keeps that point in the centre of
  // the view.
  camera.transform().SetPosition(framing.aim - forward * framing.distance);
  camera.fieldOfView = fieldOfView;
  return framing.aim;
}

}  // namespace game
