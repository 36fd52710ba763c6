// What one frame draws, gathered from the scenes without touching the GPU: every enabled mesh and sprite
// renderer on an active object, with its world matrix, colour and depth along the camera's view, every live
// particle (a billboard of its effect's sprite) and a glow around every point light. Names are
// resolved through the libraries here (unknown ones become the placeholder, logged once per name).
// The vectors keep their capacity from frame to frame, so a steady scene gathers without allocating.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class ParticleSystem;
class Scene;

struct DrawItem {
  enum class Kind { Mesh, Sprite, Billboard };
  Kind kind = Kind::Mesh;
  int asset = 0;  // index in the mesh or sprite library
  // Meshes and flat sprites: the object's world matrix (sprites: scaled by the sprite's size; the quad is the
  // unit square of the x-z plane). Billboards: only the translation is the object's; the renderer turns the
  // quad toward the camera, scaled by `billboardSize`.
  Matrix4 model{1.0f};
  Vector2 billboardSize{1.0f};
  Color color;
  float depth = 0.0f;     // along the camera's view; larger is farther
  bool additive = false;  // adds light instead of covering (glows)
  bool overModels = false;  // drawn without the depth test
  bool castsShadows = true;
  std::uint32_t order = 0;  // place in the list as gathered; ties in the sort keep it
};

class RenderList {
 public:
  void Clear();
  void Gather(const Scene& scene, const Matrix4& worldToCamera);

  // A light's glow: a billboard of the glow sprite this many times the light's range across (capped), at
  // this opacity per unit of intensity.
  static constexpr float kGlowSizePerRange = 0.3f;
  static constexpr float kMaxGlowSize = 3.0f;
  static constexpr float kGlowOpacity = 0.55f;
  // Opaque meshes grouped by mesh; blended items (sprites, meshes with alpha below 1) from far to near.
  void Sort();

  const std::vector<DrawItem>& opaque() const { return opaque_; }
  const std::vector<DrawItem>& blended() const { return blended_; }

 private:
  void GatherParticles(const ParticleSystem& effect, const Matrix4& worldToCamera);

  std::vector<DrawItem> opaque_;
  std::vector<DrawItem> blended_;
};

}  // namespace engine
