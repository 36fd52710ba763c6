// A picture in a user-interface rectangle: a sprite of the procedural sprite library (by name) tinted by
// the colour, or a plain coloured rectangle when no sprite is set.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image final : public Graphic {
 public:
  Image() = default;
  explicit Image(std::string spriteName) : sprite(std::move(spriteName)) {}
  Image(std::string spriteName, const Color& imageColor) : sprite(std::move(spriteName)) { color = imageColor; }

  std::string sprite;
  // Keeps the sprite's proportions inside the rectangle instead of stretching it.
  bool preserveAspect = false;
  // Canvas units the border of a sliced sprite takes on screen, in place of the sprite's own (0: the
  // sprite's). Its corners keep that size at any rectangle size; only its edges and middle stretch.
  float slicedBorder = 0.0f;
};

}  // namespace engine
