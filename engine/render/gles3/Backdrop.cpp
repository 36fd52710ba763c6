// Drawing the sky gradient behind the world.
#include "engine/render/gles3/Backdrop.h"

namespace engine {
namespace {

// A grid of cells over the screen, made from the vertex index alone (no buffer to keep); the gradient and
// the vignette are worked out per corner and blended across each cell, so the software rasteriser shades a
// pixel with one interpolated colour.
constexpr int kColumns = 16;
constexpr int kRows = 12;

constexpr char kVertex[] = R"(#version 300 es
uniform vec3 uTop;
uniform vec3 uBottom;
uniform ivec2 uCells;
out vec3 vColor;
void main() {
  int cell = gl_VertexID / 6;
  int corner = gl_VertexID % 6;
  // Two triangles per cell: (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1).
  int dx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
  int dy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
  vec2 screen = vec2(float(cell % uCells.x + dx) / float(uCells.x), float(cell / uCells.x + dy) / float(uCells.y));
  // An eased gradient, and a vignette that darkens the corners by up to a third.
  vec3 sky = mix(uBottom, uTop, smoothstep(0.0, 1.0, screen.y));
  float vignette = 1.0 - 0.35 * smoothstep(0.25, 0.75, length((screen - 0.5) * vec2(1.1, 1.0)));
  vColor = sky * vignette;
  gl_Position = vec4(screen * 2.0 - 1.0, 1.0, 1.0);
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

}  // namespace

Backdrop::Backdrop() {
  if (!program_.Build("backdrop", kVertex, kFragment)) {
    return;
  }
  topUniform_ = program_.Uniform("uTop");
  bottomUniform_ = program_.Uniform("uBottom");
  cellsUniform_ = program_.Uniform("uCells");
  glGenVertexArrays(1, &vao_);
}

Backdrop::~Backdrop() {
  if (vao_ != 0) {
    glDeleteVertexArrays(1, &vao_);
  }
}

void Backdrop::Draw(const Color& top, const Color& bottom) {
  if (!valid()) {
    return;
  }
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glUseProgram(program_.id());
  glUniform3f(topUniform_, top.r, top.g, top.b);
  glUniform3f(bottomUniform_, bottom.r, bottom.g, bottom.b);
  glUniform2i(cellsUniform_, kColumns, kRows);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, kColumns * kRows * 6);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
