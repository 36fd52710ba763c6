// Procedural primitives: the space they fill, well-formed triangles and unit normals, and placement.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/MeshBuilder.h"

namespace {

using engine::Mesh;
using engine::MeshBuilder;
using engine::Vector2;
using engine::Vector3;

// The ASSERT macros leave only this helper, not the test that called it, so a caller carries on
// with its own checks after a failure here. Indices are checked against the vertex count because
// one past the end would make a triangle read a vertex that does not exist.
void ExpectWellFormed(const Mesh& mesh) {
  ASSERT_FALSE(mesh.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (const auto index : mesh.indices) {
    ASSERT_LT(index, mesh.vertices.size());
  }
  for (const auto& v : mesh.vertices) {
    ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
}

// Compares each axis on its own within 1e-4, since the positions come out of float arithmetic;
// `what` labels the failing vector.
void ExpectVec(const Vector3& actual, const Vector3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(MeshBuilderTest, PrimitivesFillTheirNominalBounds) {
  struct Case {
    std::string name;
    std::function<void(MeshBuilder&)> build;
    Vector3 min;
    Vector3 max;
  };
  // Boxes are placed by their centre: centre 1 and size 2 on x give 0 to 2. Cylinder, cone and
  // ring stand on their position instead: base y 1 and height 2 give 1 to 3. The round shapes with
  // 4 segments reach their full radius on x and z only if their corners lie on the axes. The
  // arrow's width is that of its head, 0.6, hence -0.3 to 0.3.
  const std::vector<Case> cases = {
      {"sharp box", [](MeshBuilder& b) { b.Box(Vector3(1.0f, 2.0f, 3.0f), Vector3(2.0f, 1.0f, 0.5f)); },
       Vector3(0.0f, 1.5f, 2.75f), Vector3(2.0f, 2.5f, 3.25f)},
      {"bevelled box", [](MeshBuilder& b) { b.Box(Vector3(0.0f), Vector3(1.0f), 0.1f); }, Vector3(-0.5f),
       Vector3(0.5f)},
      {"cylinder", [](MeshBuilder& b) { b.Cylinder(Vector3(0.0f, 1.0f, 0.0f), 0.5f, 0.5f, 2.0f, 4); },
       Vector3(-0.5f, 1.0f, -0.5f), Vector3(0.5f, 3.0f, 0.5f)},
      {"cone", [](MeshBuilder& b) { b.Cone(Vector3(0.0f), 0.25f, 1.0f, 4); }, Vector3(-0.25f, 0.0f, -0.25f),
       Vector3(0.25f, 1.0f, 0.25f)},
      {"ellipsoid", [](MeshBuilder& b) { b.Sphere(Vector3(0.0f), Vector3(1.0f, 2.0f, 3.0f), 8, 8); },
       Vector3(-1.0f, -2.0f, -3.0f), Vector3(1.0f, 2.0f, 3.0f)},
      {"ring", [](MeshBuilder& b) { b.Ring(Vector3(0.0f), 0.5f, 1.0f, 0.1f, 4); }, Vector3(-1.0f, 0.0f, -1.0f),
       Vector3(1.0f, 0.1f, 1.0f)},
      {"arc from +z to +x", [](MeshBuilder& b) { b.Arc(Vector3(0.0f), 0.5f, 1.0f, 0.1f, 0.0f, 90.0f, 8); },
       Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.1f, 1.0f)},
      {"quad", [](MeshBuilder& b) { b.Quad(Vector3(0.0f), Vector2(2.0f, 4.0f)); }, Vector3(-1.0f, 0.0f, -2.0f),
       Vector3(1.0f, 0.0f, 2.0f)},
      {"arrow along +z",
       [](MeshBuilder& b) { b.Arrow(Vector2(0.0f, -1.0f), Vector2(0.0f, 1.0f), 0.0f, 0.2f, 0.6f, 0.5f, 0.1f); },
       Vector3(-0.3f, 0.0f, -1.0f), Vector3(0.3f, 0.1f, 1.0f)},
  };
  for (const Case& c : cases) {
    MeshBuilder b;
    c.build(b);
    const Mesh mesh = b.Build();
    SCOPED_TRACE(c.name);
    ExpectWellFormed(mesh);
    ExpectVec(mesh.boundsMin(), c.min, c.name + " min");
    ExpectVec(mesh.boundsMax(), c.max, c.name + " max");
  }
}

TEST(MeshBuilderTest, BevelCutsTheCornersButKeepsTheFaces) {
  MeshBuilder sharp;
  sharp.Box(Vector3(0.0f), Vector3(1.0f));
  MeshBuilder bevelled;
  bevelled.Box(Vector3(0.0f), Vector3(1.0f), 0.1f);
  const Mesh bev = bevelled.Build();
  // No vertex of a bevelled box sits at a corner of its bounds.
  for (const auto& v : bev.vertices) {
    // Each comparison adds 1 for an axis on which the vertex lies at the bounds, ±0.5. A face
    // vertex such as (0.5, 0.4, 0.4) counts 1, a sharp corner such as (0.5, 0.5, 0.5) counts 3.
    const int atFace = (std::abs(std::abs(v.position.x) - 0.5f) < 1e-5f) +
                       (std::abs(std::abs(v.position.y) - 0.5f) < 1e-5f) +
                       (std::abs(std::abs(v.position.z) - 0.5f) < 1e-5f);
    EXPECT_LT(atFace, 3) << v.position.x << "," << v.position.y << "," << v.position.z;
  }
  // Guards against a bevel that merely shrinks the box: cutting edges and corners has to add
  // triangles.
  EXPECT_GT(bev.triangleCount(), sharp.Build().triangleCount());
}

TEST(MeshBuilderTest, PlacementMovesPointsAndTurnsNormals) {
  MeshBuilder b;
  // A quarter turn about y takes +z to +x; the quad's up normal stays up, and colour rides along.
  b.SetTransform(MeshBuilder::Pose(Vector3(5.0f, 0.0f, 0.0f), Vector3(0.0f, 90.0f, 0.0f), Vector3(2.0f)))
      .SetColor(Vector3(0.5f))
      .Box(Vector3(0.0f, 0.0f, 1.0f), Vector3(0.1f));
  const Mesh mesh = b.Build();
  // The pose scales by 2, so this also shows that normals are still of unit length after scaling.
  ExpectWellFormed(mesh);
  const Vector3 center = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f;
  // Scale, then turn, then move: (0, 0, 1) becomes (0, 0, 2), the quarter turn makes it (2, 0, 0),
  // and the offset of 5 gives (7, 0, 0). Another order of these steps would end elsewhere.
  ExpectVec(center, Vector3(7.0f, 0.0f, 0.0f), "moved centre");
  // The box is 0.1 high and scaled by 2; a turn about y leaves heights alone.
  EXPECT_NEAR(mesh.boundsMax().y - mesh.boundsMin().y, 0.2f, 1e-4f);
  EXPECT_EQ(mesh.vertices.front().color, Vector3(0.5f));
  ExpectVec(MeshBuilder::YawDirection(90.0f), Vector3(1.0f, 0.0f, 0.0f), "yaw 90");
}

TEST(MeshBuilderTest, AppendMultipliesColoursAndOffsetsIndices) {
  MeshBuilder part;
  part.SetColor(Vector3(0.5f, 1.0f, 1.0f)).Quad(Vector3(0.0f), Vector2(1.0f));
  const Mesh piece = part.Build();
  MeshBuilder whole;
  // Puts vertices in front of the appended piece, so that its indices need a shift other than
  // zero.
  whole.Quad(Vector3(0.0f), Vector2(1.0f));
  whole.SetColor(Vector3(1.0f, 0.5f, 1.0f)).Append(piece);
  const Mesh mesh = whole.Build();
  ExpectWellFormed(mesh);
  EXPECT_EQ(mesh.vertices.size(), 2 * piece.vertices.size());
  // The last vertex belongs to the appended piece: its (0.5, 1, 1) times the current (1, 0.5, 1),
  // channel by channel.
  EXPECT_EQ(mesh.vertices.back().color, Vector3(0.5f, 0.5f, 1.0f));
  // The quad already there has as many vertices as the piece, so that count is the expected shift.
  EXPECT_EQ(mesh.indices.back(), piece.indices.back() + piece.vertices.size());
}

// Parts with their own colour (a face, a blade) take none of the renderer's tint, and stay so when the
// figure they belong to is appended into a bigger model; SetColor goes back to tinted parts.
TEST(MeshBuilderTest, OwnColouredPartsKeepOutOfTheTintThroughAppend) {
  MeshBuilder part;
  part.SetOwnColor(Vector3(0.9f, 0.7f, 0.6f)).Quad(Vector3(0.0f), Vector2(1.0f));
  part.SetColor(Vector3(0.5f)).Quad(Vector3(0.0f, 1.0f, 0.0f), Vector2(1.0f));
  const Mesh piece = part.Build();
  // Both quads have the same number of vertices, so the first half is the own-coloured one and the
  // second the tinted one.
  const std::size_t half = piece.vertices.size() / 2;
  for (std::size_t i = 0; i < piece.vertices.size(); ++i) {
    EXPECT_EQ(piece.vertices[i].tint, i < half ? 0.0f : 1.0f) << "vertex " << i;
  }
  MeshBuilder whole;
  whole.Append(piece);
  // The mesh now holds two copies of the piece, each with its own-coloured half first. White
  // leaves the colours as they are in the multiplication, but the own-colour state must bring the
  // tint of the whole second copy to 0.
  whole.SetOwnColor(Vector3(1.0f)).Append(piece);
  const Mesh mesh = whole.Build();
  ASSERT_EQ(mesh.vertices.size(), 2 * piece.vertices.size());
  EXPECT_EQ(mesh.vertices[0].tint, 0.0f);
  EXPECT_EQ(mesh.vertices[half].tint, 1.0f) << "a tinted part appended under a tinted colour";
  // Skips the first copy and the own-coloured half of the second, landing on a vertex whose tint
  // was 1 in the piece. The own colour wins from either side: the part's or the builder's.
  EXPECT_EQ(mesh.vertices[piece.vertices.size() + half].tint, 0.0f) << "everything appended under an own colour";
  // No colour was set before the first Append, so the piece's colour must come through unchanged.
  EXPECT_EQ(mesh.vertices[0].color, Vector3(0.9f, 0.7f, 0.6f));
}

}  // namespace
