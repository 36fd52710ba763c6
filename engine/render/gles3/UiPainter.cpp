// Drawing canvases.
#include "engine/render/gles3/UiPainter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/FocusOutline.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/gles3/GlesRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/NineSlice.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// FNV-1a over everything that changes a text's picture.
class KeyHash {
 public:
  void Add(std::string_view bytes) {
    for (const char c : bytes) {
      AddByte(static_cast<std::uint8_t>(c));
    }
    // The closing zero marks where a string ends, so "ab" then "c" does not feed the same bytes as
    // "a" then "bc".
    AddByte(0);
  }
  // Hashes the exact bits, so the smallest change counts and even 0.0 and -0.0 give different
  // keys.
  void Add(float value) { Add(std::bit_cast<std::uint32_t>(value)); }
  void Add(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      AddByte(static_cast<std::uint8_t>(value >> (8 * i)));
    }
  }
  std::uint64_t value() const { return hash_; }

 private:
  void AddByte(std::uint8_t b) {
    hash_ ^= b;
    // Unsigned multiplication wraps modulo 2^64, which the hash relies on.
    hash_ *= 1099511628211ull;
  }
  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

// Entries that never got a texture hold 0, which glDeleteTextures ignores. The GL context must
// still be current.
UiPainter::~UiPainter() {
  for (auto& [id, entry] : texts_) {
    glDeleteTextures(1, &entry.texture);
  }
}

void UiPainter::Paint(GlesRenderer& renderer) {
  // Advanced before painting: PaintText stamps its entries with this number, and DropUnusedTexts
  // removes those left with an older one.
  ++frame_;
  Canvas::CollectDrawOrder(canvases_);
  const EventSystem* events = EventSystem::current();
  const Selectable* focused = events != nullptr ? events->focusedWidget() : nullptr;
  const Canvas* focusCanvas = focused != nullptr ? Canvas::RootCanvasOf(focused->gameObject()) : nullptr;
  for (const Canvas* canvas : canvases_) {
    PaintTree(renderer, canvas->gameObject(), nullptr);
    // The frame comes after its own canvas and before the next, so canvases stacked higher still
    // cover it. PaintTree has lifted its masks by then, so they do not cut the frame.
    if (canvas == focusCanvas) {
      PaintFocus(renderer, *focused);
    }
  }
  DropUnusedTexts();
}

namespace {
// Draws only inside `clip` (screen pixels), or everywhere without one.
void Scissor(const Rect* clip) {
  if (clip == nullptr) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  // Rounds outward so that partly covered pixels stay: 10.4 to 20.2 becomes 10 to 21, a width of
  // 11.
  const auto x0 = static_cast<GLint>(std::floor(clip->xMin()));
  const auto y0 = static_cast<GLint>(std::floor(clip->yMin()));
  const auto x1 = static_cast<GLint>(std::ceil(clip->xMax()));
  const auto y1 = static_cast<GLint>(std::ceil(clip->yMax()));
  // A negative size would be a GL error; an empty clip becomes 0 and hides everything.
  glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
}
}  // namespace

void UiPainter::PaintTree(GlesRenderer& renderer, const GameObject& object, const Rect* clip) {
  if (!object.activeInHierarchy() || object.IsMarkedForDestroy()) {
    return;
  }
  // A mask here clips this object and everything below it, within the clip it already has.
  Rect masked;
  // Points at `masked` once a mask is found. That rectangle lives in this call's frame, which
  // outlasts the recursion into the children.
  const Rect* inner = clip;
  for (const auto& component : object.components()) {
    if (component->enabled() && dynamic_cast<const RectMask*>(component.get()) != nullptr) {
      if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
        masked = clip != nullptr ? RectMask::Intersect(*clip, rt->GetScreenRect()) : rt->GetScreenRect();
        inner = &masked;
        Scissor(inner);
      }
    }
  }
  // A second pass, so a mask also clips images and texts listed before it among the components.
  for (const auto& component : object.components()) {
    if (!component->enabled()) {
      continue;
    }
    if (const auto* image = dynamic_cast<const Image*>(component.get())) {
      PaintImage(renderer, *image);
    } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
      PaintText(renderer, *text);
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    PaintTree(renderer, object.ChildObject(i), inner);
  }
  // Puts back the parent's clip for the siblings still to come; at a root canvas that is null,
  // which turns the scissor test off.
  if (inner != clip) {
    Scissor(clip);
  }
}

void UiPainter::PaintFocus(GlesRenderer& renderer, const Selectable& widget) {
  const RectTransform* rt = widget.GetComponent<RectTransform>();
  if (rt == nullptr) {
    return;
  }
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  for (const FocusOutline::Band& band : FocusOutline::Around(rt->GetScreenRect(), screen)) {
    renderer.DrawScreenRect(band.min, band.max, renderer.assets().White(), band.color);
  }
}

void UiPainter::PaintImage(GlesRenderer& renderer, const Image& image) {
  const RectTransform* rt = image.rectTransform();
  const Color color = image.DrawColor();
  if (rt == nullptr || color.a <= 0.0f) {
    return;
  }
  const Rect screen = rt->GetScreenRect();
  Vector2 min = screen.min();
  Vector2 max = screen.max();
  // An image without a sprite is drawn with the white texture and so shows as a plain block of its
  // colour.
  GLuint texture = renderer.assets().White();
  if (!image.sprite.empty()) {
    const int index = SpriteLibrary::Get().Resolve(image.sprite);
    texture = renderer.assets().SpriteTexture(index);
    const Sprite& sprite = SpriteLibrary::Get().at(index);
    const Bitmap& picture = sprite.image;
    // A border set on the image wins over the sprite's own.
    const float borderUnits = image.slicedBorder > 0.0f ? image.slicedBorder : sprite.borderUnits;
    if (borderUnits > 0.0f && sprite.border > 0.0f && !picture.empty()) {
      const Canvas* canvas = Canvas::RootCanvasOf(image.gameObject());
      const float pixelScale = canvas != nullptr ? canvas->PixelScale() : 1.0f;
      std::array<NineSlice::Piece, 9> pieces;
      // The border goes in twice: in screen pixels (10 units at scale 2 are 20) and as a share of
      // the picture's width (16 of 64 is 0.25).
      const int count = NineSlice::Cut(screen, borderUnits * pixelScale,
                                       sprite.border / static_cast<float>(picture.width()), pieces);
      for (int i = 0; i < count; ++i) {
        renderer.DrawScreenRect(pieces[i].min, pieces[i].max, texture, color, pieces[i].uv);
      }
      return;
    }
    if (image.preserveAspect && !picture.empty() && screen.width > 0.0f && screen.height > 0.0f) {
      const float aspect = static_cast<float>(picture.width()) / static_cast<float>(picture.height());
      Vector2 size = screen.size();
      // Shrinks the side that is too long. For a picture of aspect 2, a 300 by 100 rectangle gives
      // 200 by 100, and a 100 by 100 one gives 100 by 50, centred either way.
      if (size.x / size.y > aspect) {
        size.x = size.y * aspect;
      } else {
        size.y = size.x / aspect;
      }
      min = screen.center() - size * 0.5f;
      max = screen.center() + size * 0.5f;
    }
  }
  renderer.DrawScreenRect(min, max, texture, color);
}

TextRasterizer::Layout UiPainter::LayoutOf(const Text& text) {
  TextRasterizer::Layout layout;
  const RectTransform* rt = text.rectTransform();
  if (rt == nullptr) {
    return layout;
  }
  const Rect screen = rt->GetScreenRect();
  const Rect local = rt->rect();
  layout.fontSize = static_cast<float>(text.fontSize);
  // Compares the height on screen with the local height, so scaling counts too: 60 pixels for 30
  // units is 2. A rectangle without height falls back to 1.
  layout.pixelsPerUnit = local.height > 0.0f ? screen.height / local.height : 1.0f;
  // Leaves up to a pixel of slack, so that rounding does not wrap a line that just fits: 100.6
  // becomes 101.
  layout.wrapWidth = std::floor(screen.width) + 1.0f;
  layout.horizontalFraction = HorizontalFraction(text.alignment);
  layout.lineSpacing = text.lineSpacing;
  // The floor is for the text at rest: a panel scaling open or shut scales it along, down to nothing.
  const Canvas* canvas = Canvas::RootCanvasOf(text.gameObject());
  const float canvasScale = canvas != nullptr ? canvas->PixelScale() : 1.0f;
  // With a minimum of 12 and a canvas scale of 2, text at rest (2 pixels per unit) keeps 12, and a
  // panel at half its size (1 pixel per unit) lowers it to 6.
  layout.minimumPixelSize = canvasScale > 0.0f ? Text::MinimumPixelSize() * layout.pixelsPerUnit / canvasScale : 0.0f;
  return layout;
}

void UiPainter::PaintText(GlesRenderer& renderer, const Text& text) {
  const RectTransform* rt = text.rectTransform();
  // The runs' colours are baked into the picture, while this multiplier is applied on drawing and
  // left out of the key, so changing it alone renders no glyphs.
  const Color multiplier = text.DrawColorOf(Color{1.0f, 1.0f, 1.0f, 1.0f});
  if (rt == nullptr || multiplier.a <= 0.0f || !rasterizer_.available()) {
    return;
  }
  const Rect screen = rt->GetScreenRect();
  if (screen.width <= 0.0f || screen.height <= 0.0f) {
    return;  // a panel shut to nothing shows nothing of its texts
  }
  const TextRasterizer::Layout layout = LayoutOf(text);

  const std::vector<TextRun>& runs = text.runs();
  KeyHash key;
  for (const TextRun& run : runs) {
    key.Add(run.text);
    key.Add(run.color.r);
    key.Add(run.color.g);
    key.Add(run.color.b);
    key.Add(run.color.a);
    // The size is shifted past the two style bits so that they do not overlap: bold at size 20 is
    // 80 ^ 1 = 81.
    key.Add(static_cast<std::uint32_t>((run.bold ? 1 : 0) | (run.italic ? 2 : 0)) ^
            (static_cast<std::uint32_t>(run.size) << 2));
  }
  key.Add(std::round(layout.fontSize * layout.pixelsPerUnit));
  key.Add(layout.wrapWidth);
  key.Add(layout.horizontalFraction);
  key.Add(layout.lineSpacing);
  key.Add(layout.minimumPixelSize);

  // A text seen for the first time gets an entry with texture 0, which forces a render below.
  TextTexture& entry = texts_[text.gameObject().GetInstanceID()];
  // Stamped before anything can return, so that even a text with nothing to show keeps its entry
  // this frame.
  entry.lastFrame = frame_;
  if (entry.texture == 0 || entry.key != key.value()) {
    entry.key = key.value();
    if (rasterizer_.Render(runs, layout, scratch_)) {
      entry.texture = GlAssetCache::Upload(scratch_, entry.texture, false);
      entry.width = scratch_.width();
      entry.height = scratch_.height();
    } else {
      // A size of 0 hides the entry. An earlier texture stays in it, to be reused or deleted
      // later, and with one present the render is not tried again until the key changes.
      entry.width = 0;
      entry.height = 0;
    }
  }
  if (entry.width == 0 || entry.height == 0) {
    return;
  }
  const Vector2 size(static_cast<float>(entry.width), static_cast<float>(entry.height));
  // Whole pixels keep the picture's texels on the screen's, so glyphs stay sharp. A picture 60
  // wide, centred in 200, starts 70 in.
  const Vector2 min(std::round(screen.x + (screen.width - size.x) * HorizontalFraction(text.alignment)),
                    std::round(screen.y + (screen.height - size.y) * VerticalFraction(text.alignment)));
  renderer.DrawScreenRect(min, min + size, entry.texture, multiplier);
}

// Forgets each text not reached in this pass, whether destroyed, inactive or fully transparent; if
// it shows again, it is rendered anew.
void UiPainter::DropUnusedTexts() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (it->second.lastFrame != frame_) {
      if (it->second.texture != 0) {
        glDeleteTextures(1, &it->second.texture);
      }
      // Erasing invalidates the iterator, so the loop goes on from the one returned.
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
