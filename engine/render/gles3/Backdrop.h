// The sky behind the world: a vertical gradient from the camera's background colour at the top to its
// horizon colour at the bottom, darkened toward the corners.
#pragma once

#include <GLES3/gl3.h>

#include <array>

#include "engine/math/Types.h"
#include "engine/render/gles3/GlProgram.h"

namespace engine {

// Needs a current GL context for its whole life.
class Backdrop {
 public:
  Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;
  ~Backdrop();

  bool valid() const { return program_.valid(); }

  // Covers the viewport without touching depth.
  void Draw(const Color& top, const Color& bottom);

 private:
  void Fill(const Color& top, const Color& bottom);

  GlProgram program_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  // 16 x 12 cells of two triangles, each corner's position (2 floats) and colour (3 floats).
  std::array<float, 16 * 12 * 6 * 5> vertices_{};
  Color filledTop_;
  Color filledBottom_;
  bool filled_ = false;
};

}  // namespace engine
