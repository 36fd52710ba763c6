// Quick hull over the ground plane, with the centroid and radius the camera bounds itself to.
#include "game/camera/LevelArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Vector3Utils.h"

namespace game {

using engine::Vector3;

namespace {

// Positive when p is left of a->b with x to the right and z up the page. For a = (0, 0), b = (1,
// 0) and p = (0, 1) it is 1 x 1 - 0 x 0 = 1. Swapping a and b flips the sign.
float Cross(const Vector3& a, const Vector3& b, const Vector3& p) {
  return (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
}

// Returns the list's size when nothing matches, which RemoveFirst reads as nothing to erase and
// HullSet as the end of the hull.
std::size_t IndexOf(const std::vector<Vector3>& list, const Vector3& v) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (engine::Vector3Utils::Equal(list[i], v)) {
      return i;
    }
  }
  return list.size();
}

void RemoveFirst(std::vector<Vector3>& list, const Vector3& v) {
  const std::size_t i = IndexOf(list, v);
  if (i < list.size()) {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace

void LevelArea::BuildFromPositions(std::vector<Vector3> positions) {
  allLevelPositions = std::move(positions);
  std::vector<Vector3> consumed = allLevelPositions;
  hullPoints = QuickHull(consumed);
  // The order matters: the centroid needs the finished hull, and the radius is measured from the
  // centroid just stored.
  center = GetCentroid(hullPoints);
  radius = GetRadius(center, hullPoints);
}

std::vector<Vector3> LevelArea::QuickHull(std::vector<Vector3>& pointsOfTheSet) {
  if (pointsOfTheSet.size() < 3) {
    return pointsOfTheSet;
  }
  // Ties keep the earlier point: only a strictly smaller (larger) x replaces the choice.
  std::size_t minIndex = 0;
  std::size_t maxIndex = 0;
  for (std::size_t i = 1; i < pointsOfTheSet.size(); ++i) {
    if (pointsOfTheSet[i].x < pointsOfTheSet[minIndex].x) {
      minIndex = i;
    }
    if (pointsOfTheSet[i].x > pointsOfTheSet[maxIndex].x) {
      maxIndex = i;
    }
  }
  // Copied by value because the removals below shift the elements, after which the two indices no
  // longer name these points.
  const Vector3 a = pointsOfTheSet[minIndex];
  const Vector3 b = pointsOfTheSet[maxIndex];
  std::vector<Vector3> hull{a, b};
  RemoveFirst(pointsOfTheSet, a);
  RemoveFirst(pointsOfTheSet, b);

  std::vector<Vector3> above;
  std::vector<Vector3> below;  // the points on the line a-b too
  for (const Vector3& p : pointsOfTheSet) {
    (SideOfLine(a, b, p) > 0.0f ? above : below).push_back(p);
  }
  HullSet(a, b, above, hull);
  // The edge is passed reversed so that the lower points lie to its left, the side HullSet keeps.
  // They are inserted before a, at the front of the list, which keeps the whole outline clockwise.
  HullSet(b, a, below, hull);
  return hull;
}

void LevelArea::HullSet(const Vector3& a, const Vector3& b, std::vector<Vector3>& set, std::vector<Vector3>& hull) {
  // Looked up on every call, since insertions made by earlier calls move b along the list.
  const auto position = static_cast<std::ptrdiff_t>(IndexOf(hull, b));
  if (set.empty()) {
    return;
  }
  if (set.size() == 1) {
    const Vector3 p = set.front();
    set.clear();
    hull.insert(hull.begin() + position, p);
    return;
  }
  // Starts below every possible distance, so even a point on the edge (distance 0) is picked.
  float furthestDistance = -std::numeric_limits<float>::infinity();
  std::size_t furthest = 0;
  for (std::size_t i = 0; i < set.size(); ++i) {
    const float d = Distance(a, b, set[i]);
    if (d > furthestDistance) {
      furthestDistance = d;
      furthest = i;
    }
  }
  // The point farthest from the edge is certain to lie on the hull. Taking it out of the set makes
  // each recursive call smaller, so the recursion ends.
  const Vector3 p = set[furthest];
  set.erase(set.begin() + static_cast<std::ptrdiff_t>(furthest));
  hull.insert(hull.begin() + position, p);

  // Points inside the triangle a p b, or on its sides a-p and p-b, are not corners.
  std::vector<Vector3> beyondAP;
  std::vector<Vector3> beyondPB;
  for (const Vector3& m : set) {
    if (SideOfLine(a, p, m) > 0.0f) {
      beyondAP.push_back(m);
    }
  }
  for (const Vector3& m : set) {
    if (SideOfLine(p, b, m) > 0.0f) {
      beyondPB.push_back(m);
    }
  }
  // Both calls rely on p already being in the hull: the first inserts before p, the second between
  // p and b.
  HullSet(a, p, beyondAP, hull);
  HullSet(p, b, beyondPB, hull);
}

float LevelArea::SideOfLine(const Vector3& a, const Vector3& b, const Vector3& p) {
  return Cross(a, b, p) > 0.0f ? 1.0f : -1.0f;
}

// The division by the edge's length is left out because distances are compared only for one edge
// at a time. With a = (0, 0), b = (4, 0) and c = (1, 2) the result is 8.
float LevelArea::Distance(const Vector3& a, const Vector3& b, const Vector3& c) {
  return std::fabs((b.x - a.x) * (a.z - c.z) - (b.z - a.z) * (a.x - c.x));
}

Vector3 LevelArea::GetCentroid(const std::vector<Vector3>& polygon) {
  if (polygon.empty()) {
    return Vector3(0.0f);
  }
  float sum = 0.0f;
  float sx = 0.0f;
  float sz = 0.0f;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vector3& pi = polygon[i];
    const Vector3& pj = polygon[i == 0 ? polygon.size() - 1 : i - 1];
    // Each term is twice the signed area of the triangle formed by the origin and one edge. For
    // the clockwise square (0, 0), (0, 2), (2, 2), (2, 0) the terms are 0, 0, 4 and 4, so sum is 8
    // and sx and sz are 24, giving the centre 24 / (3 x 8) = 1 on both axes.
    const float c = pi.x * pj.z - pj.x * pi.z;
    sum += c;
    sx += c * (pi.x + pj.x);
    sz += c * (pi.z + pj.z);
  }
  // Positive only for the clockwise order the hull produces.
  if (sum < 1e-7f) {
    return Vector3(0.0f);
  }
  return Vector3(sx / (3.0f * sum), 0.0f, sz / (3.0f * sum));
}

// Measured from the centroid, so the circle covers every corner but need not be the smallest that
// does.
float LevelArea::GetRadius(const Vector3& center, const std::vector<Vector3>& polygon) {
  float largest = 0.0f;
  for (const Vector3& p : polygon) {
    largest = std::max(largest, engine::Vector3Utils::Distance(center, p));
  }
  return largest;
}

}  // namespace game
