// The OpenGL ES 3.0 renderer: the active and persistent scenes through the main camera (lit meshes, then
// sprites and translucent meshes from far to near), then the user interface, then the screen overlay colour.
// Needs a current GL context for its whole life.
#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <optional>

#include "engine/core/FrameHooks.h"
#include "engine/math/Types.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderList.h"
#include "engine/render/gles3/GlAssetCache.h"
#include "engine/render/gles3/GlProgram.h"

namespace engine {

class Backdrop;
class RenderTarget;
class Camera;
class ShadowMap;
class UiPainter;

class GlesRenderer final : public FrameRenderer {
 public:
  GlesRenderer();
  GlesRenderer(const GlesRenderer&) = delete;
  GlesRenderer& operator=(const GlesRenderer&) = delete;
  ~GlesRenderer() override;

  // False when the shaders could not be built (already logged); frames then only clear the screen.
  bool valid() const { return valid_; }

  void RenderFrame(Runtime& runtime) override;

  // The colour buffer as the last frame left it (before the swap), rows from the top.
  Bitmap CaptureFrame() const;

  // A camera's view of a world gathered elsewhere (another thread's scene): what a picture is drawn from.
  struct PictureView {
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Vector3 right{1.0f, 0.0f, 0.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
    Color background;
    std::optional<Color> horizon;
  };
  // Draws `list` (gathered and sorted for `view`) into `target` as the world is drawn on the screen, lit
  // and shadowed, and gives the picture back; the screen's own frame is left alone.
  Bitmap RenderPicture(RenderList& list, const PictureView& view, const RenderTarget& target);

  // Screen drawing for the interface: a rectangle in pixels from the bottom-left, textured (premultiplied alpha)
  // and tinted; `uv` is (u0, v0, u1, v1) with v0 at the rectangle's top.
  void DrawScreenRect(const Vector2& min, const Vector2& max, GLuint texture, const Color& color,
                      const Vector4& uv = Vector4(0.0f, 0.0f, 1.0f, 1.0f));
  GlAssetCache& assets() { return assets_; }

  // The key light: direction toward the light (from the upper left, a little in front of the board, so
  // shadows fall to the right and away), its warm colour, the cool ambient term, and how much of the key
  // light a shadow takes away.
  Vector3 lightDirection{-0.75f, 1.0f, -0.3f};
  Vector3 lightColor{0.7f, 0.64f, 0.54f};
  Vector3 ambientColor{0.42f, 0.45f, 0.52f};
  float shadowStrength = 0.85f;
  // Off: no shadow pass at all (for machines that cannot afford it).
  bool castShadows = true;

 private:
  void DrawWorld(const Camera& camera);
  // Draws list_ through viewProjection_ into a viewport of that size.
  void DrawGathered(int width, int height);
  void DrawMesh(const DrawItem& item);
  void DrawSprite(const DrawItem& item, const Matrix4& model);
  void DrawOverlay();
  void BeginScreenDrawing();

  bool valid_ = false;
  GlProgram lit_;
  GlProgram textured_;
  GlAssetCache assets_;
  RenderList list_;
  Matrix4 viewProjection_{1.0f};
  Vector3 cameraRight_{1.0f, 0.0f, 0.0f};
  Vector3 cameraUp_{0.0f, 1.0f, 0.0f};
  Matrix4 screenProjection_{1.0f};
  GLuint worldQuadVao_ = 0;
  GLuint worldQuadVbo_ = 0;
  GLuint screenQuadVao_ = 0;
  GLuint screenQuadVbo_ = 0;
  struct {
    GLint viewProjection = -1, model = -1, normalMatrix = -1, color = -1, lightDirection = -1, lightColor = -1,
          ambient = -1, shadowMatrix = -1, shadowMap = -1, shadowStrength = -1;
  } litUniforms_;
  struct {
    GLint mvp = -1, color = -1, uvRect = -1, texture = -1, additive = -1;
  } texturedUniforms_;
  std::unique_ptr<UiPainter> ui_;
  std::unique_ptr<ShadowMap> shadows_;
  std::unique_ptr<Backdrop> backdrop_;
};

}  // namespace engine
