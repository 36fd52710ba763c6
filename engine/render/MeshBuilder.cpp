// Procedural mesh primitives.
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"

namespace engine {
namespace {

// Outlines are 2D points whose second component is z, not height, so `p.y` lands in the z slot and
// the height comes in separately.
Vector3 OnPlane(const Vector2& p, float y) {
  return Vector3(p.x, y, p.y);
}

// The outward normal of each edge i (from corner i to i + 1) of a convex outline.
void OutwardEdgeNormals(std::span<const Vector2> outline, std::vector<Vector2>& normals) {
  Vector2 centroid(0.0f);
  for (const Vector2& p : outline) {
    centroid += p;
  }
  centroid /= static_cast<float>(outline.size());
  normals.clear();
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vector2 a = outline[i];
    const Vector2 b = outline[(i + 1) % outline.size()];
    Vector2 n(b.y - a.y, a.x - b.x);
    const float length = glm::length(n);
    // Two equal corners make an edge without direction; its normal stays zero instead of becoming
    // NaN.
    n = length > 0.0f ? n / length : Vector2(0.0f);
    if (glm::dot(n, (a + b) * 0.5f - centroid) < 0.0f) {
      n = -n;
    }
    normals.push_back(n);
  }
}

}  // namespace

// Scaling the columns of the rotation applies scale first, then rotation, then translation, so
// `scale` acts along the model's own axes.
Matrix4 MeshBuilder::Pose(const Vector3& position, const Vector3& eulerDegrees, const Vector3& scale) {
  Matrix4 m = glm::mat4_cast(Quaternions::Euler(eulerDegrees));
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vector4(position, 1.0f);
  return m;
}

// The result has unit length, so callers multiply it by a radius to get a point on a circle.
Vector3 MeshBuilder::YawDirection(float yawDegrees) {
  const float a = yawDegrees * Mathf::Deg2Rad;
  return Vector3(std::sin(a), 0.0f, std::cos(a));
}

MeshBuilder& MeshBuilder::SetColor(const Vector3& rgb) {
  color_ = rgb;
  tint_ = 1.0f;
  return *this;
}

MeshBuilder& MeshBuilder::SetOwnColor(const Vector3& rgb) {
  color_ = rgb;
  tint_ = 0.0f;
  return *this;
}

// Replaces the previous placement rather than combining with it; nested placements must be
// multiplied by the caller. Vertices already added do not move.
MeshBuilder& MeshBuilder::SetTransform(const Matrix4& placement) {
  placement_ = placement;
  // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2,1,1), a
  // normal (1,1,0) becomes (0.5,1,0) before it is normalised. It needs an invertible placement, so
  // no scale factor may be zero.
  normalMatrix_ = glm::transpose(glm::inverse(glm::mat3(placement)));
  return *this;
}

// Every vertex passes through here, which is where the current placement, colour and tint are
// baked in. Normals may come in at any length, since they are normalised after the transform; one
// of zero length becomes +y.
std::uint32_t MeshBuilder::AddVertex(const Vector3& position, const Vector3& normal) {
  MeshVertex v;
  v.position = Vector3(placement_ * Vector4(position, 1.0f));
  const Vector3 n = normalMatrix_ * normal;
  const float length = glm::length(n);
  v.normal = length > 0.0f ? n / length : Vector3(0.0f, 1.0f, 0.0f);
  v.color = color_;
  v.tint = tint_;
  mesh_.vertices.push_back(v);
  return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  mesh_.indices.push_back(a);
  mesh_.indices.push_back(b);
  mesh_.indices.push_back(c);
}

// Each face gets vertices of its own, so neighbouring faces share no normals and their common edge
// shades as a hard one.
void MeshBuilder::AddFace(std::span<const Vector3> corners, const Vector3& normal) {
  if (corners.size() < 3) {
    return;
  }
  const std::uint32_t first = AddVertex(corners[0], normal);
  for (std::size_t i = 1; i < corners.size(); ++i) {
    AddVertex(corners[i], normal);
  }
  // Relies on the corners having been added consecutively from `first`. Four corners give the
  // triangles (0,1,2) and (0,2,3).
  for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
    AddTriangle(first, first + i, first + i + 1);
  }
}

void MeshBuilder::AddQuadFace(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                              const Vector3& normal) {
  const std::array<Vector3, 4> corners{a, b, c, d};
  AddFace(corners, normal);
}

MeshBuilder& MeshBuilder::Box(const Vector3& center, const Vector3& size, float bevel) {
  const Vector3 h = size * 0.5f;
  // The cut may take at most half of the shorter horizontal side, so the two cuts on one side
  // cannot cross. `size` must not be negative, or the clamp's upper bound falls below its lower
  // one.
  const float b = std::clamp(bevel, 0.0f, std::min(h.x, h.z));
  std::vector<Vector2> outline;
  // Cutting the four vertical edges turns the rectangle into an octagon: with a half size of 1 and
  // a bevel of 0.25, the side at minimum z runs from -0.75 to 0.75 about the centre.
  if (b > 0.0f) {
    outline = {{center.x - h.x + b, center.z - h.z}, {center.x + h.x - b, center.z - h.z},
               {center.x + h.x, center.z - h.z + b}, {center.x + h.x, center.z + h.z - b},
               {center.x + h.x - b, center.z + h.z}, {center.x - h.x + b, center.z + h.z},
               {center.x - h.x, center.z + h.z - b}, {center.x - h.x, center.z - h.z + b}};
  } else {
    outline = {{center.x - h.x, center.z - h.z},
               {center.x + h.x, center.z - h.z},
               {center.x + h.x, center.z + h.z},
               {center.x - h.x, center.z + h.z}};
  }
  // Prism limits the bevel again, to half the height, for the top and bottom edges only. A box 0.2
  // high with a bevel of 0.3 keeps its 0.3 corner cuts but gets rims of 0.1.
  return Prism(outline, center.y - h.y, center.y + h.y, b);
}

MeshBuilder& MeshBuilder::Prism(std::span<const Vector2> outline, float y0, float y1, float bevel) {
  const std::size_t n = outline.size();
  // A degenerate outline or a height that is not positive adds nothing, silently.
  if (n < 3 || y1 <= y0) {
    return *this;
  }
  std::vector<Vector2> normals;
  OutwardEdgeNormals(outline, normals);
  const float b = std::clamp(bevel, 0.0f, (y1 - y0) * 0.5f);
  // Without a bevel this stays a copy of the outline, so the caps below reach the walls directly.
  std::vector<Vector2> inset(outline.begin(), outline.end());
  if (b > 0.0f) {
    for (std::size_t i = 0; i < n; ++i) {
      const Vector2 before = normals[(i + n - 1) % n];
      const Vector2 after = normals[i];
      Vector2 d = before + after;
      const float length = glm::length(d);
      d = length > 0.0f ? d / length : after;
      // Moving a corner by b / cos(half the angle between its normals) shifts both adjoining edges
      // inwards by b. At a square corner with b = 0.1, `along` is 0.707 and the corner moves
      // 0.141, which is 0.1 on each axis. The floor of 0.2 limits the move at very sharp corners
      // to 5 b.
      const float along = std::max(glm::dot(d, after), 0.2f);
      inset[i] = outline[i] - d * (b / along);
    }
  }
  const float low = y0 + b;
  const float high = y1 - b;

  std::vector<Vector3> cap;
  for (std::size_t i = 0; i < n; ++i) {
    cap.push_back(OnPlane(inset[i], y1));
  }
  AddFace(cap, Vector3(0.0f, 1.0f, 0.0f));
  cap.clear();
  for (std::size_t i = 0; i < n; ++i) {
    cap.push_back(OnPlane(inset[i], y0));
  }
  AddFace(cap, Vector3(0.0f, -1.0f, 0.0f));

  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    const Vector2 nn = normals[i];
    // A bevel of half the height makes `low` equal `high`; the two slopes then meet and no upright
    // wall is left.
    if (high > low) {
      AddQuadFace(OnPlane(outline[i], low), OnPlane(outline[j], low), OnPlane(outline[j], high),
                  OnPlane(outline[i], high), Vector3(nn.x, 0.0f, nn.y));
    }
    if (b > 0.0f) {
      // The slope goes inwards by b while it rises by b, hence a normal halfway between the wall's
      // and the cap's.
      AddQuadFace(OnPlane(outline[i], high), OnPlane(outline[j], high), OnPlane(inset[j], y1), OnPlane(inset[i], y1),
                  glm::normalize(Vector3(nn.x, 1.0f, nn.y)));
      AddQuadFace(OnPlane(outline[i], low), OnPlane(outline[j], low), OnPlane(inset[j], y0), OnPlane(inset[i], y0),
                  glm::normalize(Vector3(nn.x, -1.0f, nn.y)));
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::Cylinder(const Vector3& base, float bottomRadius, float topRadius, float height,
                                   int segments) {
  segments = std::max(segments, 3);
  const Vector3 top = base + Vector3(0.0f, height, 0.0f);
  const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
  // The last step repeats the first direction, giving segments + 1 pairs, so the side closes
  // without wrapping indices.
  for (int i = 0; i <= segments; ++i) {
    const Vector3 dir = YawDirection(360.0f * static_cast<float>(i) / static_cast<float>(segments));
    // Perpendicular to the slanted side: a cone of radius 1 and height 2 gets 2 outwards for 1 up.
    // AddVertex normalises it.
    const Vector3 normal = dir * height + Vector3(0.0f, bottomRadius - topRadius, 0.0f);
    AddVertex(base + dir * bottomRadius, normal);
    AddVertex(top + dir * topRadius, normal);
  }
  for (int i = 0; i < segments; ++i) {
    // Bottom vertices sit at even offsets and top ones at odd offsets, so a + 2 and a + 3 are the
    // next pair.
    const std::uint32_t a = first + static_cast<std::uint32_t>(2 * i);
    AddTriangle(a, a + 2, a + 3);
    AddTriangle(a, a + 3, a + 1);
  }
  std::vector<Vector3> cap;
  // Caps need separate vertices for their flat normals; a radius of 0 is a point and gets no cap.
  if (bottomRadius > 0.0f) {
    for (int i = 0; i < segments; ++i) {
      cap.push_back(base + YawDirection(360.0f * static_cast<float>(i) / static_cast<float>(segments)) * bottomRadius);
    }
    AddFace(cap, Vector3(0.0f, -1.0f, 0.0f));
  }
  if (topRadius > 0.0f) {
    cap.clear();
    for (int i = 0; i < segments; ++i) {
      cap.push_back(top + YawDirection(360.0f * static_cast<float>(i) / static_cast<float>(segments)) * topRadius);
    }
    AddFace(cap, Vector3(0.0f, 1.0f, 0.0f));
  }
  return *this;
}

MeshBuilder& MeshBuilder::Sphere(const Vector3& center, const Vector3& radii, int rings, int segments) {
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
  for (int r = 0; r <= rings; ++r) {
    // Latitude runs from -90 degrees at the bottom row to +90 at the top; each pole is a whole row
    // of practically coincident vertices.
    const float lat = (-0.5f + static_cast<float>(r) / static_cast<float>(rings)) * Mathf::PI;
    for (int s = 0; s <= segments; ++s) {
      const Vector3 dir = YawDirection(360.0f * static_cast<float>(s) / static_cast<float>(segments));
      const Vector3 unit(dir.x * std::cos(lat), std::sin(lat), dir.z * std::cos(lat));
      // Dividing by the radii gives the ellipsoid's true normal, where reusing `unit` would be
      // right only for equal radii. No radius may be 0.
      AddVertex(center + unit * radii, unit / radii);
    }
  }
  const std::uint32_t row = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t a = first + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
      AddTriangle(a, a + 1, a + row + 1);
      AddTriangle(a, a + row + 1, a + row);
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::Ring(const Vector3& center, float innerRadius, float outerRadius, float thickness,
                               int segments) {
  return Arc(center, innerRadius, outerRadius, thickness, 0.0f, 360.0f, segments);
}

MeshBuilder& MeshBuilder::Arc(const Vector3& center, float innerRadius, float outerRadius, float thickness,
                              float fromDegrees, float toDegrees, int segments) {
  segments = std::max(segments, 1);
  const Vector3 up(0.0f, thickness, 0.0f);
  // Step 0 lies at `fromDegrees` and step `segments` at `toDegrees`; points are on the bottom
  // plane, and `up` lifts them to the top.
  const auto corner = [&](int i, float radius) {
    const float yaw = fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / static_cast<float>(segments);
    return center + YawDirection(yaw) * radius;
  };
  for (int i = 0; i < segments; ++i) {
    const Vector3 i0 = corner(i, innerRadius);
    const Vector3 i1 = corner(i + 1, innerRadius);
    const Vector3 o0 = corner(i, outerRadius);
    const Vector3 o1 = corner(i + 1, outerRadius);
    AddQuadFace(i0 + up, o0 + up, o1 + up, i1 + up, Vector3(0.0f, 1.0f, 0.0f));
    AddQuadFace(i0, o0, o1, i1, Vector3(0.0f, -1.0f, 0.0f));
    // Curved walls keep per-corner normals so the ring reads as round.
    const Vector3 n0 = glm::normalize(o0 - center - Vector3(0.0f, o0.y - center.y, 0.0f));
    const Vector3 n1 = glm::normalize(o1 - center - Vector3(0.0f, o1.y - center.y, 0.0f));
    std::uint32_t a = AddVertex(o0, n0);
    AddVertex(o1, n1);
    AddVertex(o1 + up, n1);
    AddVertex(o0 + up, n0);
    AddTriangle(a, a + 1, a + 2);
    AddTriangle(a, a + 2, a + 3);
    // With an inner radius of 0 the inner wall would shrink to a line at the centre, so it is left
    // out.
    if (innerRadius > 0.0f) {
      a = AddVertex(i0, -n0);
      AddVertex(i1, -n1);
      AddVertex(i1 + up, -n1);
      AddVertex(i0 + up, -n0);
      AddTriangle(a, a + 1, a + 2);
      AddTriangle(a, a + 2, a + 3);
    }
  }
  // A full turn meets itself and needs no end walls; the margin below 360 absorbs rounding.
  if (std::fabs(toDegrees - fromDegrees) < 359.9f) {
    const Vector3 startInner = corner(0, innerRadius);
    const Vector3 startOuter = corner(0, outerRadius);
    const Vector3 endInner = corner(segments, innerRadius);
    const Vector3 endOuter = corner(segments, outerRadius);
    // End walls face away from the arc, whichever way it is swept. From 0 to 90 degrees the start
    // wall faces -x and the end wall -z; a reversed sweep flips both.
    const float sign = toDegrees > fromDegrees ? 1.0f : -1.0f;
    AddQuadFace(startInner, startOuter, startOuter + up, startInner + up, -YawDirection(fromDegrees + 90.0f) * sign);
    AddQuadFace(endInner, endOuter, endOuter + up, endInner + up, YawDirection(toDegrees + 90.0f) * sign);
  }
  return *this;
}

// `size.y` is the extent along z.
MeshBuilder& MeshBuilder::Quad(const Vector3& center, const Vector2& size) {
  const Vector3 hx(size.x * 0.5f, 0.0f, 0.0f);
  const Vector3 hz(0.0f, 0.0f, size.y * 0.5f);
  AddQuadFace(center - hx - hz, center + hx - hz, center + hx + hz, center - hx + hz, Vector3(0.0f, 1.0f, 0.0f));
  return *this;
}

MeshBuilder& MeshBuilder::Arrow(const Vector2& tail, const Vector2& tip, float y, float shaftWidth, float headWidth,
                                float headLength, float thickness) {
  const Vector2 delta = tip - tail;
  const float length = glm::length(delta);
  if (length <= 0.0f) {
    return *this;
  }
  const Vector2 dir = delta / length;
  const Vector2 side(dir.y, -dir.x);
  // An arrow shorter than its head becomes all head: with length 0.3 and `headLength` 0.5, the
  // neck falls on the tail and no shaft is made.
  const float head = std::min(headLength, length);
  const Vector2 neck = tip - dir * head;
  if (length > head) {
    const std::array<Vector2, 4> shaft{tail - side * (shaftWidth * 0.5f), neck - side * (shaftWidth * 0.5f),
                                       neck + side * (shaftWidth * 0.5f), tail + side * (shaftWidth * 0.5f)};
    Prism(shaft, y, y + thickness);
  }
  const std::array<Vector2, 3> point{neck - side * (headWidth * 0.5f), tip, neck + side * (headWidth * 0.5f)};
  // `thickness` must be positive, since Prism adds nothing otherwise.
  return Prism(point, y, y + thickness);
}

// `other` must not be this builder's own mesh, because its vertices are walked while `mesh_`
// grows.
MeshBuilder& MeshBuilder::Append(const Mesh& other) {
  // Taken before any vertex is added: with 24 vertices present, index 0 of `other` becomes 24.
  const std::uint32_t offset = static_cast<std::uint32_t>(mesh_.vertices.size());
  const Vector3 saved = color_;
  const float savedTint = tint_;
  for (const MeshVertex& v : other.vertices) {
    // AddVertex reads colour and tint from the members, so they are changed for each vertex and
    // restored after the loop.
    color_ = saved * v.color;
    tint_ = savedTint * v.tint;
    AddVertex(v.position, v.normal);
  }
  color_ = saved;
  tint_ = savedTint;
  for (const std::uint32_t index : other.indices) {
    mesh_.indices.push_back(offset + index);
  }
  return *this;
}

}  // namespace engine
