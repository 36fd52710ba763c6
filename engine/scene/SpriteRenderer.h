// Draws a flat sprite of the procedural sprite library (by name) lying in the object's x-z plane, or
// facing the camera when `billboard` is set; colour and alpha multiply the sprite.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

class SpriteRenderer final : public Component {
 public:
  SpriteRenderer() = default;
  SpriteRenderer(std::string spriteName, Color spriteColor) : sprite(std::move(spriteName)), color(spriteColor) {}

  std::string sprite;
  Color color;
  bool billboard = false;
  // Drawn without the depth test, over the models in front of it: for a marker that must never hide behind
  // a figure.
  bool overModels = false;
};

}  // namespace engine
