// The mesh library and its placeholder.
#include "engine/render/MeshLibrary.h"

#include "engine/render/MeshBuilder.h"

namespace engine {

// Creates the shared library on first use and seeds it with the placeholder, whose black box is
// slightly wider than the magenta one so that the band shows.
AssetLibrary<Mesh>& MeshLibrary::Get() {
  static AssetLibrary<Mesh> library("mesh", MakePlaceholder());
  return library;
}

Mesh MeshLibrary::MakePlaceholder() {
  MeshBuilder b;
  b.SetColor(Vector3(1.0f, 0.0f, 1.0f)).Box(Vector3(0.0f, 0.25f, 0.0f), Vector3(0.5f));
  b.SetColor(Vector3(0.0f)).Box(Vector3(0.0f, 0.25f, 0.0f), Vector3(0.52f, 0.1f, 0.52f));
  return b.Build();
}

}  // namespace engine
