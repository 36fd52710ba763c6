// The process-wide library of procedural sprites that SpriteRenderer and image widgets name.
#pragma once

#include "engine/render/AssetLibrary.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteLibrary {
 public:
  // Index 0 is the placeholder drawn for unknown names: a magenta and black checkerboard. The platform's
  // own sprites are always there: kParticle (a soft round dot, what particle effects draw by default) and
  // kGlow (the halo drawn around point lights).
  static AssetLibrary<Sprite>& Get();
  static constexpr const char* kParticle = "particle";
  static constexpr const char* kGlow = "glow";
  static Sprite MakePlaceholder();
};

}  // namespace engine
