// The level's ground hull, its corner order, centroid and radius.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/camera/LevelArea.h"

namespace game {
namespace {

using engine::Vector3;
using Points = std::vector<Vector3>;

TEST(LevelAreaTest, DiamondHullListsTheLowerCornerFirstThenClockwise) {
  Points points{{0, 0, 0}, {10, 0, 0}, {5, 0, 5}, {5, 0, -5}};
  const Points hull = LevelArea::QuickHull(points);
  EXPECT_EQ(hull, (Points{{5, 0, -5}, {0, 0, 0}, {5, 0, 5}, {10, 0, 0}}));
  // The two extreme points have been taken out of the caller's list.
  EXPECT_EQ(points, (Points{{5, 0, 5}, {5, 0, -5}}));

  const Vector3 center = LevelArea::GetCentroid(hull);
  EXPECT_FLOAT_EQ(center.x, 5.0f);
  EXPECT_FLOAT_EQ(center.y, 0.0f);
  EXPECT_FLOAT_EQ(center.z, 0.0f);
  EXPECT_FLOAT_EQ(LevelArea::GetRadius(center, hull), 5.0f);
}

TEST(LevelAreaTest, SquareWithInnerPointsKeepsOnlyItsFourCorners) {
  // Inner points, points on the edges and a duplicate corner must all stay out of the hull.
  Points points{{1, 0, 1}, {0, 0, 0}, {2, 0, 1}, {4, 0, 4}, {0, 0, 4}, {3, 0, 2},
                {4, 0, 0}, {2, 0, 0}, {0, 0, 2}, {2, 0, 4}, {4, 0, 2}, {1, 0, 3}};
  const Points hull = LevelArea::QuickHull(points);
  // A = (0,0,0) (first of the smallest x), B = (4,0,4) (first of the largest x). The line A-B is the
  // diagonal; (4,0,0) lies below it, (0,0,4) above.
  EXPECT_EQ(hull, (Points{{4, 0, 0}, {0, 0, 0}, {0, 0, 4}, {4, 0, 4}}));
  const Vector3 center = LevelArea::GetCentroid(hull);
  EXPECT_NEAR(center.x, 2.0f, 1e-5f);
  EXPECT_NEAR(center.z, 2.0f, 1e-5f);
  EXPECT_NEAR(LevelArea::GetRadius(center, hull), 2.0f * std::sqrt(2.0f), 1e-5f);
}

TEST(LevelAreaTest, FewerThanThreePositionsAreTheirOwnHull) {
  for (Points points : {Points{}, Points{{3, 1, 2}}, Points{{5, 0, 0}, {1, 2, 3}}}) {
    const Points before = points;
    EXPECT_EQ(LevelArea::QuickHull(points), before);
    EXPECT_EQ(points, before);
  }
}

TEST(LevelAreaTest, TiesOnTheSmallestXGoToTheFirstListed) {
  Points points{{0, 0, 3}, {0, 0, -3}, {6, 0, 0}};
  const Points hull = LevelArea::QuickHull(points);
  // A = (0,0,3): the other point at x 0 lies below the line A-B and is listed first.
  EXPECT_EQ(hull, (Points{{0, 0, -3}, {0, 0, 3}, {6, 0, 0}}));
  EXPECT_EQ(points, (Points{{0, 0, -3}}));
}

TEST(LevelAreaTest, PointsOnTheFirstLineGoBelowAndOneOfThemBecomesACorner) {
  // Every remaining point lies on the line A-B: the farthest-point search still picks one at distance 0.
  Points points{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {2, 0, 0}};
  const Points hull = LevelArea::QuickHull(points);
  EXPECT_EQ(hull, (Points{{1, 0, 0}, {0, 0, 0}, {3, 0, 0}}));
  // A flat hull has no area, so no centroid.
  EXPECT_EQ(LevelArea::GetCentroid(hull), Vector3(0.0f));
}

TEST(LevelAreaTest, HeightsRideAlongWithoutShapingTheHull) {
  Points points{{0, 2, 0}, {10, -1, 0}, {5, 7, 5}, {5, 0, -5}, {5, 30, 0}};
  const Points hull = LevelArea::QuickHull(points);
  EXPECT_EQ(hull, (Points{{5, 0, -5}, {0, 2, 0}, {5, 7, 5}, {10, -1, 0}}));
  // The centroid ignores y and sits on the ground; the radius measures in three dimensions.
  const Vector3 center = LevelArea::GetCentroid(hull);
  EXPECT_EQ(center.y, 0.0f);
  EXPECT_NEAR(LevelArea::GetRadius(center, hull), std::sqrt(25.0f + 49.0f), 1e-5f);
}

TEST(LevelAreaTest, AnticlockwisePolygonHasNoCentroid) {
  const Points clockwise{{5, 0, -5}, {0, 0, 0}, {5, 0, 5}, {10, 0, 0}};
  const Points anticlockwise(clockwise.rbegin(), clockwise.rend());
  EXPECT_NE(LevelArea::GetCentroid(clockwise), Vector3(0.0f));
  EXPECT_EQ(LevelArea::GetCentroid(anticlockwise), Vector3(0.0f));
  EXPECT_EQ(LevelArea::GetCentroid({}), Vector3(0.0f));
  EXPECT_EQ(LevelArea::GetRadius(Vector3(1, 2, 3), {}), 0.0f);
}

TEST(LevelAreaTest, LineSideAndDistanceConventions) {
  const Vector3 a(0, 0, 0);
  const Vector3 b(2, 0, 0);
  EXPECT_EQ(LevelArea::SideOfLine(a, b, Vector3(1, 0, 1)), 1.0f);
  EXPECT_EQ(LevelArea::SideOfLine(a, b, Vector3(1, 0, -1)), -1.0f);
  EXPECT_EQ(LevelArea::SideOfLine(a, b, Vector3(5, 0, 0)), -1.0f);  // on the line
  EXPECT_EQ(LevelArea::Distance(a, b, Vector3(1, 9, -3)), 6.0f);    // twice the triangle's area
}

TEST(LevelAreaTest, BuildingAnAreaKeepsEveryLevelPosition) {
  const Points positions{{0, 0, 0}, {10, 0, 0}, {5, 0, 5}, {5, 0, -5}, {5, 0, 1}};
  LevelArea area;
  area.BuildFromPositions(positions);
  EXPECT_EQ(area.allLevelPositions, positions);
  EXPECT_EQ(area.hullPoints, (Points{{5, 0, -5}, {0, 0, 0}, {5, 0, 5}, {10, 0, 0}}));
  EXPECT_FLOAT_EQ(area.center.x, 5.0f);
  EXPECT_FLOAT_EQ(area.center.z, 0.0f);
  EXPECT_FLOAT_EQ(area.radius, 5.0f);
}

}  // namespace
}  // namespace game
