// The usable part of the screen and the camera distance that fits a board into it.
#include "game/camera/BoardFraming.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_map>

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

namespace {
// The parts of the usable-area test that depend only on the screen shape.
struct UsableArea {
  UsableArea(float screenShape, float topBandCanvasUnits)
      : top(1.0f - BoardFraming::TopMargin(screenShape, topBandCanvasUnits)), corner(BoardFraming::CornerBox(screenShape)) {}
  bool Contains(const engine::Vector3& viewport) const {
    if (viewport.z <= 0.0f || viewport.x < BoardFraming::kSideMargin || viewport.x > 1.0f - BoardFraming::kSideMargin ||
        viewport.y < BoardFraming::kBottomMargin || viewport.y > top) {
      return false;
    }
    const bool inCornerColumn = viewport.x < corner.x || viewport.x > 1.0f - corner.x;
    return !(inCornerColumn && viewport.y < corner.y);
  }
  float top;
  engine::Vector2 corner;
};

// One camera placement and screen shape, with the trigonometry worked out once for many points.
struct View {
  View(const engine::Vector3& center, float distance, float tilt, float fieldOfView, float screenShape) {
    const float pitch = tilt * engine::Mathf::Deg2Rad;
    // The camera faces +z and looks down by `tilt`: forward (0, -sin, cos), up (0, cos, sin), right +x.
    forward = engine::Vector3(0.0f, -std::sin(pitch), std::cos(pitch));
    up = engine::Vector3(0.0f, std::cos(pitch), std::sin(pitch));
    eye = center - forward * distance;
    // The authored field of view spans the short side; the long side shows `shape` (or 1 / shape) times more.
    const float shortHalf = std::tan(fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    verticalHalf = screenShape >= 1.0f ? shortHalf : shortHalf / screenShape;
    horizontalHalf = verticalHalf * screenShape;
  }
  engine::Vector3 Project(const engine::Vector3& world) const {
    const engine::Vector3 rel = world - eye;
    const float depth = rel.x * forward.x + rel.y * forward.y + rel.z * forward.z;
    const float side = rel.x;
    const float height = rel.x * up.x + rel.y * up.y + rel.z * up.z;
    if (depth <= 0.0f) {
      return {0.5f, 0.5f, depth};
    }
    return {0.5f + side / (depth * 2.0f * horizontalHalf), 0.5f + height / (depth * 2.0f * verticalHalf), depth};
  }
  engine::Vector3 forward;
  engine::Vector3 up;
  engine::Vector3 eye;
  float verticalHalf = 0.0f;
  float horizontalHalf = 0.0f;
};
}  // namespace

bool BoardFraming::IsUsable(const engine::Vector3& viewport, float screenShape, float topBandCanvasUnits) {
  return UsableArea(screenShape, topBandCanvasUnits).Contains(viewport);
}

std::vector<engine::Vector3> BoardFraming::PointsToShow(const std::vector<engine::Vector3>& waypointPositions) {
  std::vector<engine::Vector3> points;
  points.reserve(waypointPositions.size() * 6);
  for (const engine::Vector3& p : waypointPositions) {
    for (const float dx : {-kTileHalfSize, kTileHalfSize}) {
      for (const float dz : {-kTileHalfSize, kTileHalfSize}) {
        points.emplace_back(p.x + dx, p.y, p.z + dz);
      }
    }
    points.emplace_back(p.x, p.y + kFigureHeight, p.z);
    points.emplace_back(p.x, p.y - kBaseDepth, p.z - kTileHalfSize);
  }
  return points;
}

engine::Vector3 BoardFraming::Project(const engine::Vector3& world, const engine::Vector3& center, float distance,
                                      float tilt, float fieldOfView, float screenShape) {
  return View(center, distance, tilt, fieldOfView, screenShape).Project(world);
}

namespace {
// The points whose test decides the fit as surely as all of them. The camera looks along the y-z plane
// (its forward and up vectors have no x part), so points with the same y and z (bit for bit) get the same
// depth and screen height, and their screen x grows with their x. The usable part of one screen row is
// one interval of x, so such a row fits exactly when its leftmost and rightmost points do: only those two
// are kept, with every point that has a coordinate that is not finite. A big board of n tiles is then
// tested with some hundred points instead of 5 n, with the very same answers.
std::vector<engine::Vector3> RowEnds(const std::vector<engine::Vector3>& points) {
  std::vector<engine::Vector3> ends;
  std::unordered_map<std::uint64_t, std::size_t> rows;  // y and z bits -> index of the row's leftmost point
  for (const engine::Vector3& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      ends.push_back(p);
      continue;
    }
    const std::uint64_t key = (static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(p.y)) << 32) |
                              std::bit_cast<std::uint32_t>(p.z);
    const auto [row, added] = rows.try_emplace(key, ends.size());
    if (added) {
      ends.push_back(p);
      ends.push_back(p);
      continue;
    }
    engine::Vector3& leftmost = ends[row->second];
    engine::Vector3& rightmost = ends[row->second + 1];
    leftmost.x = std::min(leftmost.x, p.x);
    rightmost.x = std::max(rightmost.x, p.x);
  }
  return ends;
}
}  // namespace

float BoardFraming::FitDistance(const std::vector<engine::Vector3>& allPoints, const engine::Vector3& center,
                                float tilt, float fieldOfView, float minDistance, float topBandCanvasUnits,
                                std::span<const float> screenShapes) {
  // The rows' ends stand for their rows when the camera's numbers are finite; otherwise every point is tested.
  const bool finite = std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z) &&
                      std::isfinite(minDistance) && std::isfinite(tilt) && std::isfinite(fieldOfView);
  const std::vector<engine::Vector3> points = finite ? RowEnds(allPoints) : allPoints;
  // The point that failed last is tried first: on a large board a distance that does not fit is then
  // usually refused at once instead of after most of the points.
  std::size_t lastFailure = 0;
  const auto fits = [&](float distance) {
    for (const float shape : screenShapes) {
      const View view(center, distance, tilt, fieldOfView, shape);
      const UsableArea area(shape, topBandCanvasUnits);
      if (lastFailure < points.size() && !area.Contains(view.Project(points[lastFailure]))) {
        return false;
      }
      for (std::size_t i = 0; i < points.size(); ++i) {
        if (!area.Contains(view.Project(points[i]))) {
          lastFailure = i;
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

BoardFraming::Framing BoardFraming::Fit(const std::vector<engine::Vector3>& points, const engine::Vector3& center,
                                        float tilt, float fieldOfView, float minDistance, float topBandCanvasUnits,
                                        float screenShape) {
  const std::span<const float> shape(&screenShape, 1);
  Framing framing{center, FitDistance(points, center, tilt, fieldOfView, minDistance, topBandCanvasUnits, shape)};
  const bool finite = std::isfinite(framing.distance) && std::isfinite(center.x) && std::isfinite(center.z);
  if (points.empty() || !finite) {
    return framing;
  }
  const UsableArea area(screenShape, topBandCanvasUnits);
  const float sinTilt = std::sin(tilt * engine::Mathf::Deg2Rad);
  // A few rounds of moving the view's centre by the board's offset from the middle of the usable part, then
  // fitting again: each round leaves a small part of the offset that the perspective adds.
  Framing best = framing;
  for (int round = 0; round < 4 && sinTilt > 1e-3f; ++round) {
    const View view(framing.aim, framing.distance, tilt, fieldOfView, screenShape);
    engine::Vector2 low(1e9f);
    engine::Vector2 high(-1e9f);
    for (const engine::Vector3& p : points) {
      const engine::Vector3 seen = view.Project(p);
      low = glm::min(low, engine::Vector2(seen.x, seen.y));
      high = glm::max(high, engine::Vector2(seen.x, seen.y));
    }
    const float offsetX = 0.5f * (low.x + high.x) - 0.5f;
    const float offsetY = 0.5f * (low.y + high.y) - 0.5f * (kBottomMargin + area.top);
    // A viewport unit spans 2 d tan(half angle) across the view at the aim; along the ground into the
    // screen that is stretched by 1 / sin(tilt).
    framing.aim.x += offsetX * 2.0f * framing.distance * view.horizontalHalf;
    framing.aim.z += offsetY * 2.0f * framing.distance * view.verticalHalf / sinTilt;
    framing.distance = FitDistance(points, framing.aim, tilt, fieldOfView, minDistance, topBandCanvasUnits, shape);
    if (framing.distance < best.distance) {
      best = framing;
    }
  }
  return best;
}

}  // namespace game
