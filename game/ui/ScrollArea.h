// A window onto a taller list (the level selection's grid): dragged with the pointer or scrolled with the
// mouse wheel, or following the keyboard's focus. Entries cut by its edge show their part inside it (its
// object carries the RectMask that clips them).
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Graphic;
class GridLayoutGroup;
class RectTransform;
class Selectable;
}  // namespace engine

namespace game {

// Sits on the viewport. The content is anchored to the viewport's top; its vertical anchored position
// is the scroll offset, 0 at the top. A drag of more than a few pixels takes the press away from the
// button it started on, so scrolling never starts a level.
class ScrollArea : public engine::Component {
 public:
  static constexpr float kWheelStepUnits = 120.0f;
  static constexpr float kDragThresholdPixels = 12.0f;

  // Scene data.
  engine::RectTransform* content = nullptr;
  // Optional: the scroll bar's thumb, stretched over the part of its track that stands for the part of
  // the list in view; its track (the thumb's parent) shows only while the list is taller than the window.
  engine::RectTransform* scrollThumb = nullptr;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // The furthest the content can scroll, in canvas units (0 when everything fits).
  float MaxOffset() const;
  float offset() const;
  void SetOffset(float units);

 private:
  struct Entry {
    engine::Graphic* graphic;
    bool raycastTarget;
  };
  void FitContent();
  // A newly focused entry (from the keyboard) is scrolled wholly into view.
  void FollowFocus();
  float PixelsPerUnit() const;
  void PlaceThumb();

  engine::RectTransform* viewport = nullptr;
  engine::GridLayoutGroup* grid = nullptr;
  // Compared only, never followed: the focus of the last frame.
  const engine::Selectable* lastFocused = nullptr;
  bool dragging = false;
  float dragStartY = 0.0f;
  float lastY = 0.0f;
  std::vector<std::vector<Entry>> entries;
};

}  // namespace game
