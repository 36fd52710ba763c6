// Canvas scaling and the stacking order of canvases.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"

namespace engine {

float Canvas::PixelScale() const {
  if (scaleMode == ScaleMode::ConstantPixelSize) {
    return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  }
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  if (width <= 0.0f || height <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
    return 1.0f;
  }
  // Blending in log space keeps the scale symmetric: a screen twice as wide and half as tall as the
  // reference, matched halfway, keeps scale 1.
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(width / referenceResolution.x);
  const float logHeight = std::log2(height / referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Rect Canvas::CanvasRect() const {
  const float scale = PixelScale();
  return Rect{0.0f, 0.0f, static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
}

Canvas* Canvas::RootCanvasOf(const GameObject& object) {
  Canvas* root = nullptr;
  for (const GameObject* o = &object; o != nullptr; o = o->ParentObject()) {
    if (Canvas* canvas = o->GetComponent<Canvas>()) {
      root = canvas;
    }
  }
  return root;
}

namespace {

void AppendRootCanvases(const Scene& scene, std::vector<Canvas*>& out) {
  for (const auto& object : scene.objects()) {
    if (object->IsMarkedForDestroy() || !object->activeInHierarchy()) {
      continue;
    }
    Canvas* canvas = object->GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->enabled()) {
      continue;
    }
    if (Canvas::RootCanvasOf(*object) == canvas) {
      out.push_back(canvas);
    }
  }
}

}  // namespace

void Canvas::CollectDrawOrder(std::vector<Canvas*>& out) {
  out.clear();
  if (!Runtime::Exists()) {
    return;
  }
  SceneManager& scenes = Runtime::Current().scenes();
  AppendRootCanvases(scenes.persistentScene(), out);
  AppendRootCanvases(scenes.activeScene(), out);
  // Insertion sort: stable and allocation-free, and there are only a handful of canvases.
  for (std::size_t i = 1; i < out.size(); ++i) {
    Canvas* moving = out[i];
    std::size_t j = i;
    while (j > 0 && out[j - 1]->sortingOrder > moving->sortingOrder) {
      out[j] = out[j - 1];
      --j;
    }
    out[j] = moving;
  }
}

}  // namespace engine
