// Drawing the sky gradient behind the world.
#include "engine/render/gles3/Backdrop.h"

namespace engine {
namespace {

// One triangle larger than the screen, made from the vertex index alone: no buffer to keep.
constexpr char kVertex[] = R"(#version 300 es
out vec2 vScreen;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vScreen = corner * 0.5 + 0.5;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

constexpr char kFragment[] = R"(#version 300 es
precision mediump float;
in vec2 vScreen;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
  // An eased gradient, and a vignette that darkens the corners by up to a third.
  float t = smoothstep(0.0, 1.0, vScreen.y);
  vec3 sky = mix(uBottom, uTop, t);
  vec2 d = vScreen - 0.5;
  float vignette = 1.0 - 0.35 * smoothstep(0.25, 0.75, length(d * vec2(1.1, 1.0)));
  fragColor = vec4(sky * vignette, 1.0);
}
)";

}  // namespace

Backdrop::Backdrop() {
  if (!program_.Build("backdrop", kVertex, kFragment)) {
    return;
  }
  topUniform_ = program_.Uniform("uTop");
  bottomUniform_ = program_.Uniform("uBottom");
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
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
