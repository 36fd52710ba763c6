// The key light's shadow map: the depth of the frame's opaque meshes seen from the light, fitted around them.
#pragma once

#include <GLES3/gl3.h>

#include "engine/math/Types.h"
#include "engine/render/RenderList.h"
#include "engine/render/gles3/GlAssetCache.h"
#include "engine/render/gles3/GlProgram.h"

namespace engine {

// Needs a current GL context for its whole life. The lit shader samples `texture()` through a comparison
// sampler with `lightViewProjection()` (world to the map's texture space, depth included).
class ShadowMap {
 public:
  static constexpr int kSize = 512;
  // How far past the outermost mesh origins the light's box reaches: a tile's half width and a figure.
  static constexpr float kPadding = 1.2f;

  ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;
  ~ShadowMap();

  // False when the shader or the depth target could not be made (logged); frames then draw unshadowed.
  bool valid() const { return valid_; }

  // Draws the depth of every opaque mesh of the list as seen from a light shining from `towardLight` (the
  // direction from the scene toward the light). Leaves the framebuffer and viewport for the caller to set.
  void Render(const RenderList& list, const Vector3& towardLight, GlAssetCache& assets);

  GLuint texture() const { return texture_; }
  const Matrix4& lightViewProjection() const { return textureMatrix_; }

  // The light's view and orthographic projection that hold a box from `low` to `high` (world space).
  static Matrix4 FitLight(const Vector3& low, const Vector3& high, const Vector3& towardLight);

 private:
  bool valid_ = false;
  GlProgram depth_;
  GLint mvpUniform_ = -1;
  GLuint framebuffer_ = 0;
  GLuint texture_ = 0;
  Matrix4 textureMatrix_{1.0f};
};

}  // namespace engine
