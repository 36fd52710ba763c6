// Draws the user interface over the world: every root canvas in stacking order, each object of its tree in
// hierarchy order (parents under their children), images as tinted sprites and texts through the text
// rasterizer, and the keyboard's focus frame over the canvas of the focused widget. A text's picture is kept on the GPU while the text stays the same, so a steady interface
// renders no glyphs.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/gles3/TextRasterizer.h"

namespace engine {

class Canvas;
struct Rect;
class GameObject;
class GlesRenderer;
class Image;
class Selectable;
class Text;

class UiPainter {
 public:
  UiPainter() = default;
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;
  ~UiPainter();

  void Paint(GlesRenderer& renderer);
  // How a text is laid out on the screen as it stands: its size, wrap width and alignment in pixels.
  static TextRasterizer::Layout LayoutOf(const Text& text);

 private:
  // `clip`: the screen rectangle the masks above `object` leave to draw in, or none.
  void PaintTree(GlesRenderer& renderer, const GameObject& object, const Rect* clip);
  void PaintImage(GlesRenderer& renderer, const Image& image);
  void PaintText(GlesRenderer& renderer, const Text& text);
  // The keyboard's focus frame, drawn over the focused widget's canvas.
  void PaintFocus(GlesRenderer& renderer, const Selectable& widget);
  void DropUnusedTexts();

  struct TextTexture {
    std::uint64_t key = 0;
    GLuint texture = 0;
    int width = 0;
    int height = 0;
    std::int64_t lastFrame = 0;
  };
  TextRasterizer rasterizer_;
  std::vector<Canvas*> canvases_;
  std::unordered_map<int, TextTexture> texts_;  // by the Text's instance id
  Bitmap scratch_;
  std::int64_t frame_ = 0;
};

}  // namespace engine
