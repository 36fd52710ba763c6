// Uploading library meshes and sprites.
#include "engine/render/gles3/GlAssetCache.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/render/MeshLibrary.h"
#include "engine/render/Mipmaps.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/gles3/GlProgram.h"

namespace engine {

// Keeps GL copies of library meshes and sprites in vectors indexed like the libraries. Mesh() and
// SpriteTexture() swap an index outside the library for the fallback entry, grow their vector to
// the library's size, then compare the slot's stored revision with the library's and upload on a
// mismatch or an unused slot. Pictures go through Upload(), which premultiplies them and can build
// their mipmaps. A GL name of 0 marks something not yet made, and the destructor skips it. The
// lookups and the destructor issue GL calls, so they need a current context.
GlAssetCache::~GlAssetCache() {
  for (const GpuMesh& m : meshes_) {
    if (m.vao != 0) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ibo);
    }
  }
  for (const GpuTexture& t : textures_) {
    if (t.texture != 0) {
      glDeleteTextures(1, &t.texture);
    }
  }
  if (white_ != 0) {
    glDeleteTextures(1, &white_);
  }
}

// The returned reference points into meshes_, so a later call that grows the vector invalidates
// it; use it before asking for another mesh.
const GlAssetCache::GpuMesh& GlAssetCache::Mesh(int meshIndex) {
  const AssetLibrary<engine::Mesh>& library = MeshLibrary::Get();
  if (meshIndex < 0 || meshIndex >= library.size()) {
    meshIndex = AssetLibrary<engine::Mesh>::kFallback;
  }
  // Entries added to the library since the last call get zeroed slots here. This must come before
  // the reference below is taken, because resizing can move the elements.
  if (meshes_.size() < static_cast<std::size_t>(library.size())) {
    meshes_.resize(static_cast<std::size_t>(library.size()));
  }
  GpuMesh& gpu = meshes_[static_cast<std::size_t>(meshIndex)];
  // The revision alone cannot tell an unused slot from a current one, since both may hold 0; the
  // vao test settles it.
  if (gpu.vao != 0 && gpu.revision == library.revisionAt(meshIndex)) {
    return gpu;
  }
  const engine::Mesh& mesh = library.at(meshIndex);
  if (gpu.vao == 0) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  // The index buffer binding is stored in the bound vertex array, so this has to happen between
  // binding gpu.vao and unbinding it. Drawing then needs only the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, GlProgram::AttributeOffset(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, GlProgram::AttributeOffset(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, GlProgram::AttributeOffset(offsetof(MeshVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, GlProgram::AttributeOffset(offsetof(MeshVertex, tint)));
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
  gpu.revision = library.revisionAt(meshIndex);
  return gpu;
}

GLuint GlAssetCache::SpriteTexture(int spriteIndex) {
  const AssetLibrary<Sprite>& library = SpriteLibrary::Get();
  if (spriteIndex < 0 || spriteIndex >= library.size()) {
    spriteIndex = AssetLibrary<Sprite>::kFallback;
  }
  if (textures_.size() < static_cast<std::size_t>(library.size())) {
    textures_.resize(static_cast<std::size_t>(library.size()));
  }
  GpuTexture& gpu = textures_[static_cast<std::size_t>(spriteIndex)];
  if (gpu.texture == 0 || gpu.revision != library.revisionAt(spriteIndex)) {
    const Bitmap& image = library.at(spriteIndex).image;
    gpu.texture = image.empty() ? White() : Upload(image, gpu.texture, true);
    gpu.revision = library.revisionAt(spriteIndex);
  }
  return gpu.texture;
}

// White leaves a tint unchanged when the shader multiplies the two, so a plain coloured rectangle
// can share the textured program.
GLuint GlAssetCache::White() {
  if (white_ == 0) {
    Bitmap image(1, 1);
    image.Fill(Color{1.0f, 1.0f, 1.0f, 1.0f});
    white_ = Upload(image, 0, false);
  }
  return white_;
}

GLuint GlAssetCache::Upload(const Bitmap& image, GLuint texture, bool mipmaps) {
  if (texture == 0) {
    glGenTextures(1, &texture);
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Premultiplied, so filtering never pulls the colour of transparent texels into an edge.
  std::vector<std::uint8_t> level(image.pixels());
  // Adding 127 before dividing rounds to the nearest value: colour 201 at alpha 128 gives (25728 +
  // 127) / 255 = 101. Alpha 255 keeps a colour exactly and alpha 0 turns it black. Only the copy
  // in level changes, not the caller's picture.
  for (std::size_t i = 0; i + 3 < level.size(); i += 4) {
    const unsigned a = level[i + 3];
    for (std::size_t c = 0; c < 3; ++c) {
      level[i + c] = static_cast<std::uint8_t>((level[i + c] * a + 127u) / 255u);
    }
  }
  int width = image.width();
  int height = image.height();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) {
    // Every level down to 1 x 1, made from the premultiplied level above it (averaging premultiplied
    // texels weighs each colour by its coverage, as filtering does).
    const int levels = Mipmaps::LevelCount(width, height);
    std::vector<std::uint8_t> next;
    for (int i = 1; i < levels; ++i) {
      // Halve() takes the size of the level above, so width and height shrink only afterwards. An
      // odd size rounds down and a side stops at 1: 8 x 2 goes to 4 x 1, 2 x 1, 1 x 1.
      Mipmaps::Halve(level, width, height, next);
      width = std::max(1, width / 2);
      height = std::max(1, height / 2);
      level.swap(next);
      glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    // GL's default minifying filter expects a full mipmap chain; limiting the texture to level 0
    // and filtering without mipmaps makes a single level complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  return texture;
}

}  // namespace engine
