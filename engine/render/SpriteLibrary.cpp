// The sprite library and its placeholder.
#include "engine/render/SpriteLibrary.h"

#include "engine/render/SpritePainter.h"

namespace engine {
namespace {
// Builds the sprite library on the first call to Get, painting its sprites in code; Painted moves
// the picture out of its painter, which is then spent, and leaves the size at 1 by 1.
Sprite Painted(SpritePainter& painter) {
  Sprite sprite;
  sprite.image = painter.Take();
  return sprite;
}
}  // namespace

AssetLibrary<Sprite>& SpriteLibrary::Get() {
  // The initialiser runs once, even when several threads call, and later calls return the same
  // library.
  static AssetLibrary<Sprite> library = [] {
    AssetLibrary<Sprite> made("sprite", MakePlaceholder());
    SpritePainter particle(32);
    particle.FillCircle(Vector2(0.0f), 0.55f, Color{1.0f, 1.0f, 1.0f, 0.6f}).Glow(Vector2(0.0f), 1.0f, Color{});
    made.Register(kParticle, Painted(particle));
    SpritePainter glow(64);
    glow.Glow(Vector2(0.0f), 1.0f, Color{});
    made.Register(kGlow, Painted(glow));
    made.KeepAsBuiltIn();
    return made;
  }();
  return library;
}

Sprite SpriteLibrary::MakePlaceholder() {
  Sprite sprite;
  sprite.image.Resize(8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Cells are 2 pixels wide: (0, 0) is magenta, (2, 0) black, (2, 2) magenta again.
      const bool magenta = ((x / 2) + (y / 2)) % 2 == 0;
      sprite.image.Blend(x, y, magenta ? Color{1.0f, 0.0f, 1.0f, 1.0f} : Color{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f);
    }
  }
  return sprite;
}

}  // namespace engine
