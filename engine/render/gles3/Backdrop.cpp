// Drawing the sky gradient behind the world.
#include "engine/render/gles3/Backdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gles3/GlProgram.h"

namespace engine {
namespace {

// A grid of cells over the screen whose corners carry the gradient and the vignette, worked out here once
// per pair of colours: the rasteriser only blends them across each cell.
constexpr int kColumns = 16;
// 16 by 12 cells of 6 vertices make 1152 vertices; at 5 floats each, that is 5760 floats.
constexpr int kRows = 12;

// Positions are already in clip space, so no matrix is needed; z equal to w puts the backdrop on
// the far plane.
constexpr char kVertex[] = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec3 aColor;
out vec3 vColor;
void main() {
  vColor = aColor;
  gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

constexpr char kFragment[] = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(vColor, 1.0);
}
)";

// Eases from 0 to 1 between the edges, which must differ: x = 0.25 over 0 to 1 gives about 0.156.
float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Alpha is left out because the vertices carry only red, green and blue, so a change of alpha
// alone causes no refill.
bool SameColor(const Color& a, const Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

}  // namespace

// Needs a current GL context. When the program fails to build, no vertex array or buffer is
// created.
Backdrop::Backdrop() {
  if (!program_.Build("backdrop", kVertex, kFragment)) {
    return;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Reserves the storage without contents; Fill uploads into it later, so this size and that of
  // vertices_ must stay in step.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kColumns * kRows * 6 * 5 * sizeof(float)), nullptr,
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), GlProgram::AttributeOffset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), GlProgram::AttributeOffset(2 * sizeof(float)));
  glBindVertexArray(0);
}

Backdrop::~Backdrop() {
  if (vao_ != 0) {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
  }
}

// Rebuilds every vertex on the CPU, uploads them and remembers the colours, so that Draw can skip
// this while they stay the same.
void Backdrop::Fill(const Color& top, const Color& bottom) {
  // Two triangles per cell: (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1).
  constexpr int kCorners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
  std::size_t at = 0;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      for (const auto& corner : kCorners) {
        const float x = static_cast<float>(column + corner[0]) / kColumns;
        const float y = static_cast<float>(row + corner[1]) / kRows;
        // An eased gradient, and a vignette that darkens the corners by up to a third.
        const float t = SmoothStep(0.0f, 1.0f, y);
        const float dx = (x - 0.5f) * 1.1f;
        const float dy = y - 0.5f;
        // Full brightness holds within 0.25 of the centre; a corner, about 0.74 away, drops to
        // about 0.65.
        const float vignette = 1.0f - 0.35f * SmoothStep(0.25f, 0.75f, std::sqrt(dx * dx + dy * dy));
        // Maps 0..1 to clip space's -1..1; y = 0 is the bottom edge and takes the bottom colour.
        vertices_[at++] = x * 2.0f - 1.0f;
        vertices_[at++] = y * 2.0f - 1.0f;
        vertices_[at++] = (bottom.r + (top.r - bottom.r) * t) * vignette;
        vertices_[at++] = (bottom.g + (top.g - bottom.g) * t) * vignette;
        vertices_[at++] = (bottom.b + (top.b - bottom.b) * t) * vignette;
      }
    }
  }
  // The vertex array recorded this buffer at construction, so it need not be bound for the upload.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(sizeof(vertices_)), vertices_.data());
  filledTop_ = top;
  filledBottom_ = bottom;
  filled_ = true;
}

void Backdrop::Draw(const Color& top, const Color& bottom) {
  if (!valid()) {
    return;
  }
  // The flag forces the first fill, when there are no earlier colours to compare with.
  if (!filled_ || !SameColor(top, filledTop_) || !SameColor(bottom, filledBottom_)) {
    Fill(top, bottom);
  }
  // Depth testing and blending are still off on return, so later passes must enable what they
  // need.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glUseProgram(program_.id());
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, kColumns * kRows * 6);
  glBindVertexArray(0);
  // Depth writes come back on because a depth clear also obeys this mask.
  glDepthMask(GL_TRUE);
}

}  // namespace engine
