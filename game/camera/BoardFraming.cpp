// The usable part of the screen and the camera distance that fits a board into it.
#include "game/camera/BoardFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace game {

namespace {
constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;
// Beyond this the board would be a speck; a fit never needs it for a board that fits the grid limits.
constexpr float kMaxDistance = 2000.0f;
}  // namespace

float BoardFraming::TopMargin(float screenShape, float topBandCanvasUnits) {
  // On a screen w x h the canvas unit is sqrt(w/1080 x h/1920) pixels, so the band is
  // units x sqrt(w h / (1080 x 1920)) / h of the height = units x sqrt(shape) / sqrt(1080 x 1920).
  return topBandCanvasUnits * std::sqrt(screenShape) / std::sqrt(kReferenceWidth * kReferenceHeight);
}

engine::Vector2 BoardFraming::CornerBox(float screenShape) {
  // Widths scale as units x sqrt(w h / (1080 x 1920)) / w = units / (sqrt(shape) x sqrt(1080 x 1920)).
  const float reference = std::sqrt(kReferenceWidth * kReferenceHeight);
  return {kCornerWidthCanvasUnits / (std::sqrt(screenShape) * reference),
          kCornerHeightCanvasUnits * std::sqrt(screenShape) / reference};
}

bool BoardFraming::IsUsable(const engine::Vector3& viewport, float screenShape, float topBandCanvasUnits) {
  if (viewport.z <= 0.0f || viewport.x < kSideMargin || viewport.x > 1.0f - kSideMargin ||
      viewport.y < kBottomMargin || viewport.y > 1.0f - TopMargin(screenShape, topBandCanvasUnits)) {
    return false;
  }
  const engine::Vector2 corner = CornerBox(screenShape);
  const bool inCornerColumn = viewport.x < corner.x || viewport.x > 1.0f - corner.x;
  return !(inCornerColumn && viewport.y < corner.y);
}

std::vector<engine::Vector3> BoardFraming::PointsToShow(const std::vector<engine::Vector3>& waypointPositions) {
  std::vector<engine::Vector3> points;
  points.reserve(waypointPositions.size() * 5);
  for (const engine::Vector3& p : waypointPositions) {
    for (const float dx : {-kTileHalfSize, kTileHalfSize}) {
      for (const float dz : {-kTileHalfSize, kTileHalfSize}) {
        points.emplace_back(p.x + dx, p.y, p.z + dz);
      }
    }
    points.emplace_back(p.x, p.y + kFigureHeight, p.z);
  }
  return points;
}

engine::Vector3 BoardFraming::Project(const engine::Vector3& world, const engine::Vector3& center, float distance,
                                      float tilt, float fieldOfView, float screenShape) {
  const float pitch = tilt * engine::Mathf::Deg2Rad;
  // The camera faces +z and looks down by `tilt`: forward (0, -sin, cos), up (0, cos, sin), right +x.
  const engine::Vector3 forward(0.0f, -std::sin(pitch), std::cos(pitch));
  const engine::Vector3 up(0.0f, std::cos(pitch), std::sin(pitch));
  const engine::Vector3 eye = center - forward * distance;
  const engine::Vector3 rel = world - eye;
  const float depth = rel.x * forward.x + rel.y * forward.y + rel.z * forward.z;
  const float side = rel.x;
  const float height = rel.x * up.x + rel.y * up.y + rel.z * up.z;
  // The authored field of view spans the short side; the long side shows `shape` (or 1 / shape) times more.
  const float shortHalf = std::tan(fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
  const float verticalHalf = screenShape >= 1.0f ? shortHalf : shortHalf / screenShape;
  const float horizontalHalf = verticalHalf * screenShape;
  if (depth <= 0.0f) {
    return {0.5f, 0.5f, depth};
  }
  return {0.5f + side / (depth * 2.0f * horizontalHalf), 0.5f + height / (depth * 2.0f * verticalHalf), depth};
}

float BoardFraming::FitDistance(const std::vector<engine::Vector3>& points, const engine::Vector3& center, float tilt,
                                float fieldOfView, float minDistance, float topBandCanvasUnits) {
  const auto fits = [&](float distance) {
    for (const float shape : kScreenShapes) {
      for (const engine::Vector3& p : points) {
        if (!IsUsable(Project(p, center, distance, tilt, fieldOfView, shape), shape, topBandCanvasUnits)) {
          return false;
        }
      }
    }
    return true;
  };
  if (fits(minDistance)) {
    return minDistance;
  }
  // Moving back only brings points toward the centre of the view, so the first fitting distance is found
  // by halving the interval between one that does not fit and one that does.
  float low = minDistance;
  float high = std::max(minDistance * 2.0f, 1.0f);
  while (!fits(high) && high < kMaxDistance) {
    low = high;
    high *= 2.0f;
  }
  for (int i = 0; i < 40 && high - low > 1e-3f; ++i) {
    const float middle = 0.5f * (low + high);
    (fits(middle) ? high : low) = middle;
  }
  return high;
}

}  // namespace game
