// Rendering the key light's depth for the lit shader's shadows.
#include "engine/render/gles3/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Draws the scene's depth from the light into a square texture and works out the matrix that looks
// it up. Render boxes the origins of the opaque items, has FitLight wrap a light view and
// projection around that box, stores the texture-space form of it and draws the shadow casters.
// The stored matrix is an identity until the first Render and belongs to the latest one, so Render
// has to come before the lit pass reads it. When the constructor fails, valid_ stays false and
// Render does nothing.
constexpr char kDepthVertex[] = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uMvp;
void main() {
  gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// The body is empty because depth is written by the rasteriser itself and there is no colour
// output.
constexpr char kDepthFragment[] = R"(#version 300 es
precision mediump float;
void main() {}
)";

}  // namespace

ShadowMap::ShadowMap() {
  // Leaving here keeps both GL names at 0, which the destructor checks before deleting.
  if (!depth_.Build("shadow depth", kDepthVertex, kDepthFragment)) {
    return;
  }
  mvpUniform_ = depth_.Uniform("uMvp");
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Linear filtering of a comparison sampler blends four depth tests: softer edges for free.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns the outcome of "reference depth <= stored depth" instead of the depth itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  valid_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!valid_) {
    Log::Warning("The shadow map's depth target is not supported here: the scene is drawn without shadows");
  }
}

ShadowMap::~ShadowMap() {
  if (framebuffer_ != 0) {
    glDeleteFramebuffers(1, &framebuffer_);
  }
  if (texture_ != 0) {
    glDeleteTextures(1, &texture_);
  }
}

Matrix4 ShadowMap::FitLight(const Vector3& low, const Vector3& high, const Vector3& towardLight) {
  // The direction may have any length but zero, which cannot be normalised.
  const Vector3 light = glm::normalize(towardLight);
  const Vector3 centre = 0.5f * (low + high);
  // Half the box's diagonal. The lower limit keeps the eye apart from the centre for a box of no
  // size, as lookAt needs a direction.
  const float radius = std::max(glm::length(high - low) * 0.5f, 1e-3f);
  // A light straight overhead needs another up direction than the world's.
  const Vector3 up = std::fabs(light.y) > 0.99f ? Vector3(0.0f, 0.0f, 1.0f) : Vector3(0.0f, 1.0f, 0.0f);
  const Matrix4 view = glm::lookAt(centre + light * (radius * 2.0f), centre, up);
  Vector3 boxLow(1e30f);
  Vector3 boxHigh(-1e30f);
  // The bits of the index pick the sides: corner 5 (binary 101) is high x, low y, high z.
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 world((corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y,
                        (corner & 4) != 0 ? high.z : low.z);
    const Vector3 seen = Vector3(view * Vector4(world, 1.0f));
    boxLow = glm::min(boxLow, seen);
    boxHigh = glm::max(boxHigh, seen);
  }
  // The light looks along -z of its view: near and far are the negated depths.
  return glm::ortho(boxLow.x, boxHigh.x, boxLow.y, boxHigh.y, -boxHigh.z - 0.1f, -boxLow.z + 0.1f) * view;
}

void ShadowMap::Render(const RenderList& list, const Vector3& towardLight, GlAssetCache& assets) {
  if (!valid_) {
    return;
  }
  Vector3 low(1e30f);
  Vector3 high(-1e30f);
  for (const DrawItem& item : list.opaque()) {
    const Vector3 origin(item.model[3]);
    low = glm::min(low, origin);
    high = glm::max(high, origin);
  }
  // Without items the box would still be inside out (low 1e30, high -1e30), so it collapses to the
  // world's origin and the map is simply cleared.
  if (list.opaque().empty()) {
    low = high = Vector3(0.0f);
  }
  // Only origins were gathered, so the meshes' own extent comes from the padding: origins at x 0
  // and 4 give -1.2 to 5.2.
  low -= Vector3(kPadding);
  high += Vector3(kPadding);
  const Matrix4 lightViewProjection = FitLight(low, high, towardLight);
  // Clip space (-1..1) to the map's texture space (0..1), depth included.
  Matrix4 toTexture(0.5f);
  // Maps -1 to 0 and 1 to 1. The constructor also put 0.5 into w, which has to be 1 here.
  toTexture[3] = Vector4(0.5f, 0.5f, 0.5f, 1.0f);
  textureMatrix_ = toTexture * lightViewProjection;

  GLint target = 0;  // whatever the frame draws into: the window, or a picture being rendered
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, kSize, kSize);
  // Clearing obeys the depth mask, so it has to be on before glClear.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // Pushing the depth back by the surfaces' slope keeps a lit face from shadowing itself.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(depth_.id());
  for (const DrawItem& item : list.opaque()) {
    if (!item.castsShadows) {
      continue;
    }
    const GlAssetCache::GpuMesh& mesh = assets.Mesh(item.asset);
    // Drawing uses the clip-space matrix; textureMatrix_ is for sampling only.
    const Matrix4 mvp = lightViewProjection * item.model;
    glUniformMatrix4fv(mvpUniform_, 1, GL_FALSE, &mvp[0][0]);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(0.0f, 0.0f);
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

}  // namespace engine
