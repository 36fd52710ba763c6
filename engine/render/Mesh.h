// A triangle mesh in its own model space, as the procedural builders make it and the renderers draw it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

struct MeshVertex {
  Vector3 position{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};
  // Multiplies the renderer's colour, so one tint shades a model that has darker and lighter parts.
  Vector3 color{1.0f};
  // How much of the renderer's colour the vertex takes: 1 for the tinted body of a model, 0 for parts that
  // keep their own colour whatever the tint (a face, a steel blade, a wooden staff).
  float tint = 1.0f;
};

class Mesh {
 public:
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, three per face

  bool empty() const { return indices.empty(); }
  std::size_t triangleCount() const { return indices.size() / 3; }
  // Axis-aligned bounds of the vertices; both zero for an empty mesh.
  Vector3 boundsMin() const;
  Vector3 boundsMax() const;
};

}  // namespace engine
