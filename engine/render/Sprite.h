// A sprite of the procedural sprite library: its picture and, for sprites drawn in the world, its size in units.
#pragma once

#include "engine/math/Types.h"
#include "engine/render/Bitmap.h"

namespace engine {

class Sprite {
 public:
  Bitmap image;
  // A world sprite is a quad of this size (before the object's scale), centred on the object.
  Vector2 size{1.0f, 1.0f};
  // Pixels along each edge of the picture that an interface picture keeps unstretched, and the canvas
  // units they take on screen: with both positive, every image of the sprite is drawn in nine slices.
  float border = 0.0f;
  float borderUnits = 0.0f;
};

}  // namespace engine
