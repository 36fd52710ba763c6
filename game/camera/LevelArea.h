// The ground area a level occupies seen from above: the convex hull of its positions, its centroid and radius.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace game {

// All geometry works on x and z (y is up); y values are carried along and play no part in the hull.
// `center` and `radius` are computed once from the level's positions and only read while the level plays:
// the camera starts its intro on `center` and refuses pans that would take the view's centre to `radius`
// or farther from it.
class LevelArea : public engine::Component {
 public:
  engine::Vector3 center{0.0f};
  float radius = 0.0f;
  std::vector<engine::Vector3> hullPoints;
  std::vector<engine::Vector3> allLevelPositions;

  // Sets `allLevelPositions` and derives the hull, `center` and `radius` from them. The positions list is
  // kept whole: the hull is built from a copy, since QuickHull consumes its input's extreme points.
  void BuildFromPositions(std::vector<engine::Vector3> positions);

  // The hull's corners. The list starts with the corners below the line from the leftmost to the
  // rightmost point, then the leftmost point, the corners above and the rightmost point: clockwise from
  // above (x to the right, z up the page). Removes the leftmost and rightmost points from its input.
  static std::vector<engine::Vector3> QuickHull(std::vector<engine::Vector3>& pointsOfTheSet);
  // Inserts the corners of `set` that lie beyond the edge a-b into `hull`, just before b; empties `set`
  // of the points it uses.
  static void HullSet(const engine::Vector3& a, const engine::Vector3& b, std::vector<engine::Vector3>& set,
                      std::vector<engine::Vector3>& hull);
  // +1 when p lies strictly to the left of the line a->b (seen from above), otherwise -1 (on the line too).
  static float SideOfLine(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& p);
  // Twice the area of the triangle a b c on the ground: orders points by their distance from the line a-b.
  static float Distance(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c);
  // Area-weighted centroid of a clockwise polygon (y 0); the zero vector for an empty polygon, one with
  // no area, or one listed anticlockwise.
  static engine::Vector3 GetCentroid(const std::vector<engine::Vector3>& polygon);
  // Largest 3D distance from `center` to a corner; 0 for an empty polygon.
  static float GetRadius(const engine::Vector3& center, const std::vector<engine::Vector3>& polygon);
};

}  // namespace game
