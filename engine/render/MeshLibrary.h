// The process-wide library of procedural meshes that MeshRenderer names refer to.
#pragma once

#include "engine/render/AssetLibrary.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshLibrary {
 public:
  // Index 0 is the placeholder drawn for unknown names: a magenta box with a black band, which no model uses.
  static AssetLibrary<Mesh>& Get();
  static Mesh MakePlaceholder();
};

}  // namespace engine
