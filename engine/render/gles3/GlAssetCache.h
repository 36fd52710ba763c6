// GPU copies of the mesh and sprite libraries, made on first use and remade only when an entry's revision
// changes, so a steady frame uploads nothing.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

class GlAssetCache {
 public:
  struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    std::uint64_t revision = 0;
  };

  GlAssetCache() = default;
  GlAssetCache(const GlAssetCache&) = delete;
  GlAssetCache& operator=(const GlAssetCache&) = delete;
  ~GlAssetCache();

  const GpuMesh& Mesh(int meshIndex);
  GLuint SpriteTexture(int spriteIndex);
  // A 1x1 white texture for untextured quads.
  GLuint White();

  // Uploads a picture into `texture` (made when 0) with premultiplied alpha, linear filtering and clamped
  // edges; returns the texture.
  static GLuint Upload(const Bitmap& image, GLuint texture, bool mipmaps);

 private:
  struct GpuTexture {
    GLuint texture = 0;
    std::uint64_t revision = 0;
  };
  std::vector<GpuMesh> meshes_;
  std::vector<GpuTexture> textures_;
  GLuint white_ = 0;
};

}  // namespace engine
