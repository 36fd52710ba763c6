// Mesh bounds.
#include "engine/render/Mesh.h"

#include <glm/common.hpp>

namespace engine {

// Finds the box around the vertices by componentwise minimum and maximum, scanned afresh on each
// call. Indices play no part, so a vertex that no triangle uses still counts.
Vector3 Mesh::boundsMin() const {
  if (vertices.empty()) {
    return Vector3(0.0f);
  }
  Vector3 result = vertices.front().position;
  for (const MeshVertex& v : vertices) {
    result = glm::min(result, v.position);
  }
  return result;
}

Vector3 Mesh::boundsMax() const {
  if (vertices.empty()) {
    return Vector3(0.0f);
  }
  Vector3 result = vertices.front().position;
  for (const MeshVertex& v : vertices) {
    result = glm::max(result, v.position);
  }
  return result;
}

}  // namespace engine
