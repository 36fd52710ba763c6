// Procedural mesh primitives (bevelled boxes and prisms, cylinders, cones, spheres, rings and arcs, arrows,
// flat quads) appended into one mesh under a current placement and vertex colour.
#pragma once

#include <span>

#include "engine/math/Types.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
 public:
  // Model space as the scene uses it: y up, +z forward, +x right. Angles in the x-z plane are yaws in degrees
  // (0 along +z, 90 along +x).
  static Matrix4 Pose(const Vector3& position, const Vector3& eulerDegrees = Vector3(0.0f),
                      const Vector3& scale = Vector3(1.0f));
  static Vector3 YawDirection(float yawDegrees);

  // Vertex colour of what is added from now on (multiplied by the renderer's colour when drawn).
  MeshBuilder& SetColor(const Vector3& rgb);
  // Vertex colour of what is added from now on, drawn as it is: the renderer's colour does not tint it
  // (its alpha still fades it). SetColor goes back to tinted parts.
  MeshBuilder& SetOwnColor(const Vector3& rgb);
  // Placement of what is added from now on; identity at first.
  MeshBuilder& SetTransform(const Matrix4& placement);
  MeshBuilder& ResetTransform() { return SetTransform(Matrix4(1.0f)); }

  // A box centred at `center`; a positive bevel chamfers every edge by that much.
  MeshBuilder& Box(const Vector3& center, const Vector3& size, float bevel = 0.0f);
  // A convex outline in the x-z plane, extruded from height y0 to y1; a positive bevel chamfers the top and
  // bottom edges.
  MeshBuilder& Prism(std::span<const Vector2> outline, float y0, float y1, float bevel = 0.0f);
  // Along +y from `base`; a top radius of 0 makes a cone.
  MeshBuilder& Cylinder(const Vector3& base, float bottomRadius, float topRadius, float height, int segments = 24);
  MeshBuilder& Cone(const Vector3& base, float radius, float height, int segments = 24) {
    return Cylinder(base, radius, 0.0f, height, segments);
  }
  // An ellipsoid with the given radii along x, y and z.
  MeshBuilder& Sphere(const Vector3& center, const Vector3& radii, int rings = 10, int segments = 20);
  // A flat annulus in the x-z plane, from center.y up by `thickness`.
  MeshBuilder& Ring(const Vector3& center, float innerRadius, float outerRadius, float thickness, int segments = 32);
  // Part of that annulus, from yaw `fromDegrees` clockwise to `toDegrees`.
  MeshBuilder& Arc(const Vector3& center, float innerRadius, float outerRadius, float thickness, float fromDegrees,
                   float toDegrees, int segments = 24);
  // A flat quad facing +y (both sides drawn).
  MeshBuilder& Quad(const Vector3& center, const Vector2& size);
  // A flat arrow lying in the x-z plane from `tail` to `tip` (x-z points), from height y up by `thickness`.
  MeshBuilder& Arrow(const Vector2& tail, const Vector2& tip, float y, float shaftWidth, float headWidth,
                     float headLength, float thickness);
  // Another mesh under the current placement, its vertex colours multiplied by the current colour and its
  // tint shares by the current one.
  MeshBuilder& Append(const Mesh& other);

  const Mesh& mesh() const { return mesh_; }
  Mesh Build() { return std::move(mesh_); }

 private:
  std::uint32_t AddVertex(const Vector3& position, const Vector3& normal);
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // A flat face: the polygon's corners, fanned from the first (convex only).
  void AddFace(std::span<const Vector3> corners, const Vector3& normal);
  void AddQuadFace(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& normal);

  Mesh mesh_;
  Vector3 color_{1.0f};
  float tint_ = 1.0f;
  Matrix4 placement_{1.0f};
  glm::mat3 normalMatrix_{1.0f};
};

}  // namespace engine
