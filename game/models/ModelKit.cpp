// Model-making helpers.
#include "game/models/ModelKit.h"

namespace game {

// Builds a sprite from what the painter's Take returns, with size copied in unchanged.
engine::Sprite ModelKit::Painted(engine::SpritePainter& painter, const engine::Vector2& size) {
  engine::Sprite sprite;
  sprite.image = painter.Take();
  sprite.size = size;
  return sprite;
}

}  // namespace game
