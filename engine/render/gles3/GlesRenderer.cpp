// Drawing a frame with OpenGL ES 3.0.
#include "engine/render/gles3/GlesRenderer.h"

#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/gles3/Backdrop.h"
#include "engine/render/gles3/RenderTarget.h"
#include "engine/render/gles3/ShadowMap.h"
#include "engine/render/gles3/UiPainter.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Draws a frame in layers: clear, optional backdrop, world, interface, overlay. DrawWorld() and
// RenderPicture() both fill list_, viewProjection_ and the camera axes, then hand over to
// DrawGathered(), which runs the shadow pass, the opaque meshes and the blended items in that
// order. Two programs do the drawing here: the lit one for meshes, the textured one for sprites
// and screen rectangles. GL state carries over from step to step, so each stage sets the depth,
// blend and program state it relies on, and BeginScreenDrawing() must run before DrawScreenRect().
constexpr char kLitVertex[] = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in float aTint;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uShadowMatrix;
out vec3 vNormal;
out vec3 vColor;
out float vTint;
out vec4 vShadow;
out float vHeight;
void main() {
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  vTint = aTint;
  vec4 world = uModel * vec4(aPosition, 1.0);
  // Looked up a little off the surface, along its normal, so a face never shadows itself at a grazing light.
  vShadow = uShadowMatrix * (world + vec4(normalize(vNormal) * 0.03, 0.0));
  vHeight = world.y;
  gl_Position = uViewProjection * world;
}
)";

// Output is premultiplied, like every blended draw of this renderer. The key light is shadowed through the
// shadow map (one filtered comparison, which blends four texels); below the board's surface (y = 0) the ambient light fades, so the sides
// of tiles and the gaps between them darken softly with depth.
constexpr char kLitFragment[] = R"(#version 300 es
precision mediump float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec3 vColor;
in float vTint;
in vec4 vShadow;
in float vHeight;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
out vec4 fragColor;
float Lit() {
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
    return 1.0;
  }
  return mix(1.0, texture(uShadowMap, p), uShadowStrength);
}
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uLightDirection), 0.0);
  float occlusion = mix(0.5, 1.0, smoothstep(-0.9, -0.02, vHeight));
  vec3 rgb = vColor * mix(vec3(1.0), uColor.rgb, vTint) * (uAmbient * occlusion + uLightColor * diffuse * Lit() * mix(0.7, 1.0, occlusion));
  fragColor = vec4(rgb * uColor.a, uColor.a);
}
)";

// Attribute locations 0 and 1 match those MakeQuad() sets up. uUvRect picks a part of the picture:
// with (0.5, 0, 1, 0.5), a corner coordinate of (0, 1) becomes (0.5, 0.5).
constexpr char kTexturedVertex[] = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uMvp;
uniform vec4 uUvRect;
out vec2 vUv;
void main() {
  vUv = mix(uUvRect.xy, uUvRect.zw, aUv);
  gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Expects premultiplied texels. For a texel of colour 0.5 and alpha 0.5 under a white, opaque
// tint, normal drawing gives 0.5 + 0.5 x behind, while uAdditive = 1 gives 0.5 + behind.
constexpr char kTexturedFragment[] = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uAdditive;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  // With premultiplied blending, an alpha of 0 adds the colour to what is behind.
  fragColor = vec4(texel.rgb * uColor.rgb * uColor.a, texel.a * uColor.a * (1.0 - uAdditive));
}
)";

// Position (3 floats) and texture coordinate (2 floats) per corner, two triangles.
void MakeQuad(GLuint& vao, GLuint& vbo, const float (&corners)[30]) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // corners is a reference to an array, so sizeof gives all 120 bytes (6 corners of 5 floats); a
  // plain pointer parameter would give only the pointer's size.
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), GlProgram::AttributeOffset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), GlProgram::AttributeOffset(3 * sizeof(float)));
  glBindVertexArray(0);
}

// The unit square of the x-z plane; the picture's top row lies toward +z.
constexpr float kWorldQuad[30] = {-0.5f, 0.0f, -0.5f, 0.0f, 1.0f, 0.5f,  0.0f, -0.5f, 1.0f, 1.0f,
                                  0.5f,  0.0f, 0.5f,  1.0f, 0.0f, -0.5f, 0.0f, -0.5f, 0.0f, 1.0f,
                                  0.5f,  0.0f, 0.5f,  1.0f, 0.0f, -0.5f, 0.0f, 0.5f,  0.0f, 0.0f};
// The unit square from (0, 0) to (1, 1) of the x-y plane; the picture's top row at y = 1.
constexpr float kScreenQuad[30] = {0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f,
                                   1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f,
                                   1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f};

// Acts on the program in use, so the program that owns the location must be made current first.
void SetColor(GLint location, const Color& c) {
  glUniform4f(location, c.r, c.g, c.b, c.a);
}

}  // namespace

GlesRenderer::GlesRenderer() {
  // A fade left over from an earlier run in this process must not cover the first frames.
  ScreenOverlay::Clear();
  // The second program is not attempted when the first fails. In either case the quads and helper
  // objects stay unmade, which is why RenderFrame() and RenderPicture() return before touching
  // them.
  valid_ =
      lit_.Build("lit", kLitVertex, kLitFragment) && textured_.Build("textured", kTexturedVertex, kTexturedFragment);
  if (!valid_) {
    return;
  }
  // Locations are looked up once here, since they stay fixed for a linked program and the draw
  // calls need them for every item.
  litUniforms_.viewProjection = lit_.Uniform("uViewProjection");
  litUniforms_.model = lit_.Uniform("uModel");
  litUniforms_.normalMatrix = lit_.Uniform("uNormalMatrix");
  litUniforms_.color = lit_.Uniform("uColor");
  litUniforms_.lightDirection = lit_.Uniform("uLightDirection");
  litUniforms_.lightColor = lit_.Uniform("uLightColor");
  litUniforms_.ambient = lit_.Uniform("uAmbient");
  litUniforms_.shadowMatrix = lit_.Uniform("uShadowMatrix");
  litUniforms_.shadowMap = lit_.Uniform("uShadowMap");
  litUniforms_.shadowStrength = lit_.Uniform("uShadowStrength");
  texturedUniforms_.mvp = textured_.Uniform("uMvp");
  texturedUniforms_.color = textured_.Uniform("uColor");
  texturedUniforms_.uvRect = textured_.Uniform("uUvRect");
  texturedUniforms_.texture = textured_.Uniform("uTexture");
  texturedUniforms_.additive = textured_.Uniform("uAdditive");
  MakeQuad(worldQuadVao_, worldQuadVbo_, kWorldQuad);
  MakeQuad(screenQuadVao_, screenQuadVbo_, kScreenQuad);
  ui_ = std::make_unique<UiPainter>();
  shadows_ = std::make_unique<ShadowMap>();
  backdrop_ = std::make_unique<Backdrop>();
}

GlesRenderer::~GlesRenderer() {
  // The helpers are incomplete types in the header, so they must be destroyed in this file, where
  // their full definitions are included.
  ui_.reset();
  shadows_.reset();
  backdrop_.reset();
  // Both quads are made together in the constructor, so one handle tells whether any of the four
  // objects exist.
  if (worldQuadVao_ != 0) {
    glDeleteVertexArrays(1, &worldQuadVao_);
    glDeleteBuffers(1, &worldQuadVbo_);
    glDeleteVertexArrays(1, &screenQuadVao_);
    glDeleteBuffers(1, &screenQuadVbo_);
  }
}

void GlesRenderer::RenderFrame(Runtime& /*runtime*/) {
  glViewport(0, 0, Screen::width(), Screen::height());
  const Camera* camera = Camera::main();
  // Without a camera, the screen is cleared to the colour a default-constructed Camera has, read
  // once and kept.
  static const Color kNoCameraBackground = Camera().backgroundColor;
  const Color background = camera != nullptr ? camera->backgroundColor : kNoCameraBackground;
  glClearColor(background.r, background.g, background.b, 1.0f);
  // glClear obeys the depth mask, and screen drawing in the previous frame can leave it off;
  // without this line the old depth values would survive.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!valid_) {
    return;
  }
  if (camera != nullptr) {
    // Drawn before the world and without writing depth, so everything in the scene lands on top of
    // it.
    if (camera->horizonColor) {
      backdrop_->Draw(background, *camera->horizonColor);
    }
    DrawWorld(*camera);
  }
  // The interface and overlay are drawn even when there is no camera. The overlay comes last so
  // that it also covers the interface.
  BeginScreenDrawing();
  ui_->Paint(*this);
  DrawOverlay();
}

void GlesRenderer::DrawWorld(const Camera& camera) {
  const Matrix4 view = camera.worldToCameraMatrix();
  // The view is applied first, then the projection. DrawGathered() and DrawSprite() read this
  // member rather than the camera, which lets RenderPicture() supply its own.
  viewProjection_ = camera.projectionMatrix() * view;
  cameraRight_ = camera.transform().right();
  cameraUp_ = camera.transform().up();

  list_.Clear();
  SceneManager& scenes = SceneManager::Get();
  // Both scenes go into one list before the single sort, so their translucent items are ordered
  // against each other and not scene by scene.
  list_.Gather(scenes.persistentScene(), view);
  list_.Gather(scenes.activeScene(), view);
  list_.Sort();
  DrawGathered(Screen::width(), Screen::height());
}

// An unusable renderer or target yields an untouched bitmap of the target's size. The camera
// members keep the picture's values afterwards; DrawWorld() sets them again before using them.
Bitmap GlesRenderer::RenderPicture(RenderList& list, const PictureView& picture, const RenderTarget& target) {
  if (!valid_ || !target.valid()) {
    return Bitmap(target.width(), target.height());
  }
  // Lends the caller's items to DrawGathered() without copying them; the second swap gives them
  // back and restores the renderer's own list. A return added between the two would leave the
  // lists exchanged.
  std::swap(list_, list);
  viewProjection_ = picture.projection * picture.view;
  cameraRight_ = picture.right;
  cameraUp_ = picture.up;
  target.Begin();
  glClearColor(picture.background.r, picture.background.g, picture.background.b, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (picture.horizon) {
    backdrop_->Draw(picture.background, *picture.horizon);
  }
  DrawGathered(target.width(), target.height());
  // The pixels must be fetched before End() closes the drawing into the target.
  Bitmap image = target.Read();
  target.End();
  std::swap(list_, list);
  return image;
}

// Expects list_ sorted, viewProjection_ and the camera axes set, and depth cleared with depth
// writing on. It leaves blending enabled.
void GlesRenderer::DrawGathered(int width, int height) {
  const bool shadowed = castShadows && shadows_->valid();
  if (shadowed) {
    shadows_->Render(list_, lightDirection, assets_);  // and back to the framebuffer that was bound
  }
  // Set after the shadow pass, so that no viewport used there carries over to the picture.
  glViewport(0, 0, width, height);

  // View space looks along +z, which mirrors the handedness of GL's clip space; culling stays off so that
  // winding never matters.
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glUseProgram(lit_.id());
  glUniformMatrix4fv(litUniforms_.viewProjection, 1, GL_FALSE, &viewProjection_[0][0]);
  // The shader's dot product needs a unit vector. The default (-0.75, 1, -0.3) has length about
  // 1.29 and becomes about (-0.58, 0.78, -0.23). A zero direction cannot be normalized.
  const Vector3 light = glm::normalize(lightDirection);
  glUniform3f(litUniforms_.lightDirection, light.x, light.y, light.z);
  glUniform3f(litUniforms_.lightColor, lightColor.x, lightColor.y, lightColor.z);
  glUniform3f(litUniforms_.ambient, ambientColor.x, ambientColor.y, ambientColor.z);
  glUniformMatrix4fv(litUniforms_.shadowMatrix, 1, GL_FALSE, &shadows_->lightViewProjection()[0][0]);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows_->texture());
  // Back to unit 0, because uploading a mesh's or sprite's data later must not replace the shadow
  // map bound on unit 1.
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(litUniforms_.shadowMap, 1);
  // At 0.85 a fully shadowed point keeps 0.15 of the key light. At 0 the shader's result is 1
  // whatever the map holds, so the same program serves when shadows are off.
  glUniform1f(litUniforms_.shadowStrength, shadowed ? shadowStrength : 0.0f);
  for (const DrawItem& item : list_.opaque()) {
    DrawMesh(item);
  }

  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended items are still hidden by nearer opaque meshes but do not hide one another; their look
  // depends on the list's order instead.
  glDepthMask(GL_FALSE);
  // Markers lie flat on the surfaces they mark; pulling them toward the camera a little keeps them from
  // flickering through those surfaces.
  glPolygonOffset(-1.0f, -4.0f);
  for (const DrawItem& item : list_.blended()) {
    switch (item.kind) {
      case DrawItem::Kind::Mesh:
        // A sprite drawn just before leaves the textured program current, and DrawMesh() does not
        // select its own.
        glUseProgram(lit_.id());
        DrawMesh(item);
        break;
      case DrawItem::Kind::Sprite:
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Such a sprite shows through anything already drawn. The test is switched back on right
        // after it, so the next item is hidden normally.
        if (item.overModels) {
          glDisable(GL_DEPTH_TEST);
        }
        DrawSprite(item, item.model);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_POLYGON_OFFSET_FILL);
        break;
      case DrawItem::Kind::Billboard: {
        // Turns the flat x-z quad to face the camera: x follows the camera's right, z its up, and
        // only the position comes from the item's own matrix. With size (2, 3), right (1, 0, 0)
        // and up (0, 1, 0), corner (0.5, 0, 0.5) lands at (1, 1.5, 0) from the centre. The middle
        // column has no effect on the corners, whose y is 0.
        Matrix4 model(1.0f);
        model[0] = Vector4(cameraRight_ * item.billboardSize.x, 0.0f);
        model[1] = Vector4(glm::cross(cameraUp_, cameraRight_), 0.0f);
        model[2] = Vector4(cameraUp_ * item.billboardSize.y, 0.0f);
        model[3] = item.model[3];
        DrawSprite(item, model);
        break;
      }
    }
  }
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void GlesRenderer::DrawMesh(const DrawItem& item) {
  // Fetched before the vertex array is bound below, because an upload inside Mesh() ends with no
  // vertex array bound.
  const GlAssetCache::GpuMesh& mesh = assets_.Mesh(item.asset);
  // The inverse transpose keeps normals perpendicular under uneven scaling: with x scaled by 2,
  // normal (1, 1, 0) becomes (0.5, 1, 0). It requires a matrix that can be inverted, so no axis
  // may be scaled to 0.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
  glUniformMatrix4fv(litUniforms_.model, 1, GL_FALSE, &item.model[0][0]);
  glUniformMatrix3fv(litUniforms_.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
  // The placeholder keeps its own loud colours whatever tint the object asked for.
  const Color tint = item.asset == AssetLibrary<Mesh>::kFallback ? Color{1.0f, 1.0f, 1.0f, item.color.a} : item.color;
  SetColor(litUniforms_.color, tint);
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlesRenderer::DrawSprite(const DrawItem& item, const Matrix4& model) {
  glUseProgram(textured_.id());
  const Matrix4 mvp = viewProjection_ * model;
  glUniformMatrix4fv(texturedUniforms_.mvp, 1, GL_FALSE, &mvp[0][0]);
  glUniform4f(texturedUniforms_.uvRect, 0.0f, 0.0f, 1.0f, 1.0f);
  const Color tint = item.asset == AssetLibrary<Sprite>::kFallback ? Color{1.0f, 1.0f, 1.0f, item.color.a} : item.color;
  SetColor(texturedUniforms_.color, tint);
  glUniform1f(texturedUniforms_.additive, item.additive ? 1.0f : 0.0f);
  // Selected before SpriteTexture() is called, since a first use uploads there and binds to
  // whichever unit is active.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, assets_.SpriteTexture(item.asset));
  glUniform1i(texturedUniforms_.texture, 0);
  glBindVertexArray(worldQuadVao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

void GlesRenderer::BeginScreenDrawing() {
  // Maps pixels to clip space with the origin at the bottom-left: on a screen 800 wide, x = 0, 400
  // and 800 become -1, 0 and 1. It is rebuilt on each call, so a resized window is picked up.
  screenProjection_ =
      glm::ortho(0.0f, static_cast<float>(Screen::width()), 0.0f, static_cast<float>(Screen::height()), -1.0f, 1.0f);
  // With no depth test, later rectangles simply cover earlier ones.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlesRenderer::DrawScreenRect(const Vector2& min, const Vector2& max, GLuint texture, const Color& color,
                                  const Vector4& uv) {
  Matrix4 model(1.0f);
  // Stretches the unit quad to the rectangle's size, then moves it to min: from (100, 50) to (300,
  // 150) the scale is 200 by 100, and corner (1, 1) lands on (300, 150).
  model[0][0] = max.x - min.x;
  model[1][1] = max.y - min.y;
  model[3] = Vector4(min.x, min.y, 0.0f, 1.0f);
  const Matrix4 mvp = screenProjection_ * model;
  glUseProgram(textured_.id());
  glUniformMatrix4fv(texturedUniforms_.mvp, 1, GL_FALSE, &mvp[0][0]);
  glUniform4f(texturedUniforms_.uvRect, uv.x, uv.y, uv.z, uv.w);
  SetColor(texturedUniforms_.color, color);
  glUniform1f(texturedUniforms_.additive, 0.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(texturedUniforms_.texture, 0);
  glBindVertexArray(screenQuadVao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

void GlesRenderer::DrawOverlay() {
  if (!ScreenOverlay::visible()) {
    return;
  }
  // Set again so the overlay does not depend on the state the interface painting left behind.
  BeginScreenDrawing();
  DrawScreenRect(Vector2(0.0f), Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())),
                 assets_.White(), ScreenOverlay::color());
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

// Reads whichever framebuffer is bound for reading, at the current screen size.
Bitmap GlesRenderer::CaptureFrame() const {
  Bitmap image(Screen::width(), Screen::height());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
  // GL returns the bottom row first, while the picture's rows run from the top.
  image.FlipVertically();
  // What the screen shows is opaque, whatever alpha the blending left in the buffer.
  for (std::size_t i = 3; i < image.pixels().size(); i += 4) {
    image.pixels()[i] = 255;
  }
  return image;
}

}  // namespace engine
