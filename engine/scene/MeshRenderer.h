// Draws a mesh of the procedural mesh library (by name, e.g. "tile" or "hero.knight") in one colour.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::string meshName, Color meshColor) : mesh(std::move(meshName)), color(meshColor) {}

  std::string mesh;
  Color color;
  // Off for flat ground pieces (tiles, painted lines) whose shadows would fall only on themselves: the
  // shadow pass then skips them, and they still receive the shadows of everything else.
  bool castsShadows = true;
};

}  // namespace engine
