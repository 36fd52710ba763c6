// The sky behind the world: a vertical gradient from the camera's background colour at the top to its
// horizon colour at the bottom, darkened toward the corners.
#pragma once

#include <GLES3/gl3.h>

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
  GlProgram program_;
  GLint topUniform_ = -1;
  GLint bottomUniform_ = -1;
  GLint cellsUniform_ = -1;
  GLuint vao_ = 0;
};

}  // namespace engine
