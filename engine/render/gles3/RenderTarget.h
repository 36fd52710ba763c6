// An offscreen picture to draw into: a colour texture and a depth buffer of a fixed size behind a
// framebuffer. Needs a current GL context for its whole life.
#pragma once

#include <GLES3/gl3.h>

#include "engine/render/Bitmap.h"

namespace engine {

class RenderTarget {
 public:
  RenderTarget(int width, int height);
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;
  ~RenderTarget();

  // False when the framebuffer could not be completed; nothing is drawn into it then.
  bool valid() const { return valid_; }
  int width() const { return width_; }
  int height() const { return height_; }
  GLuint texture() const { return texture_; }

  // Drawing goes into the picture, over its whole size, until End() hands it back to the screen.
  void Begin() const;
  void End() const;
  // The picture as drawn, rows from the top, opaque.
  Bitmap Read() const;

 private:
  int width_;
  int height_;
  GLuint framebuffer_ = 0;
  GLuint texture_ = 0;
  GLuint depth_ = 0;
  bool valid_ = false;
};

}  // namespace engine
