// Scrolling of the level selection.
#include "game/ui/ScrollArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace game {

// Scrolls a list by moving its content's vertical position between 0 and the height that does not
// fit. Start records every entry's graphics; each Update refits the content, follows a new focus
// and then applies wheel and drag, and LateUpdate places the thumb and shows or hides entries by
// where they ended up. Pointer and screen rectangles are in pixels but offsets are in canvas
// units, with PixelsPerUnit between them. Entries are matched to the content's children by index,
// so the children must keep their order after Start.
void ScrollArea::Start() {
  viewport = GetComponent<engine::RectTransform>();
  if (content == nullptr) {
    return;
  }
  grid = content->GetComponent<engine::GridLayoutGroup>();
  const engine::GameObject& list = content->gameObject();
  entries.resize(list.ChildCount());
  for (std::size_t i = 0; i < list.ChildCount(); ++i) {
    std::vector<engine::Graphic*> graphics;
    list.ChildObject(i).GetComponentsInChildren<engine::Graphic>(graphics, true);
    for (engine::Graphic* graphic : graphics) {
      // The graphic's own flag is kept because LateUpdate overwrites it; without the copy, a
      // graphic that never took presses would start to when its entry comes into view.
      entries[i].push_back(Entry{graphic, graphic->raycastTarget});
    }
  }
  FitContent();
}

void ScrollArea::FitContent() {
  if (grid != nullptr) {
    content->sizeDelta.y = grid->PreferredSize().y;
  }
  // Setting the offset to itself clamps it again: if the furthest offset drops from 500 to 300, an
  // offset of 450 becomes 300.
  SetOffset(offset());
}

// A window 960 pixels high that spans 1920 units gives 0.5, so a drag of 30 pixels moves the list
// 60 units. The result is 0 without a usable viewport, and callers check for that before they
// divide.
float ScrollArea::PixelsPerUnit() const {
  const float units = viewport != nullptr ? viewport->rect().height : 0.0f;
  return units > 0.0f ? viewport->GetScreenRect().height / units : 0.0f;
}

float ScrollArea::MaxOffset() const {
  if (content == nullptr || viewport == nullptr) {
    return 0.0f;
  }
  // A list shorter than the window would give a negative value, and std::clamp in SetOffset needs
  // an upper bound that is not below 0.
  return std::max(0.0f, content->rect().height - viewport->rect().height);
}

float ScrollArea::offset() const {
  return content != nullptr ? content->anchoredPosition.y : 0.0f;
}

void ScrollArea::SetOffset(float units) {
  if (content != nullptr) {
    content->anchoredPosition.y = std::clamp(units, 0.0f, MaxOffset());
  }
}

void ScrollArea::Update() {
  if (content == nullptr || viewport == nullptr) {
    return;
  }
  // Comes first so that focus, wheel and drag are clamped against this frame's height.
  FitContent();
  FollowFocus();
  const engine::Vector3 pointer3 = engine::Input::mousePosition();
  const engine::Vector2 pointer(pointer3.x, pointer3.y);
  const bool over = viewport->GetScreenRect().Contains(pointer);
  const float wheel = engine::Input::mouseScrollDelta().y;
  if (over && wheel != 0.0f) {
    // Turning the wheel up lowers the offset, towards the top of the list: one step of 1 at offset
    // 300 gives 180.
    SetOffset(offset() - wheel * kWheelStepUnits);
  }
  if (engine::Input::GetMouseButtonDown(0)) {
    // A press that begins outside the window leaves this false, so moving into the window with the
    // button held does not scroll.
    dragging = over;
    dragStartY = pointer.y;
    lastY = pointer.y;
    return;
  }
  if (!dragging) {
    return;
  }
  if (!engine::Input::GetMouseButton(0)) {
    dragging = false;
    return;
  }
  const float pixelsPerUnit = PixelsPerUnit();
  if (pixelsPerUnit > 0.0f) {
    SetOffset(offset() + (pointer.y - lastY) / pixelsPerUnit);
  }
  lastY = pointer.y;
  // Scrolling has begun already with the first movement; this decides only whether the press is
  // lost. The distance counts from the press, so a slow drag of 5 pixels a frame passes 12 in its
  // third frame.
  if (std::fabs(pointer.y - dragStartY) > kDragThresholdPixels) {
    // A drag is a scroll, not a tap: the button it started on loses the press.
    if (engine::EventSystem* events = engine::EventSystem::current()) {
      if (engine::Selectable* pressed = events->pressedWidget(); pressed != nullptr && pressed->interactable()) {
        // Switched off and straight on again, so the button ends as it was. The interactable()
        // check above keeps a disabled button from being enabled here.
        pressed->SetInteractable(false);
        pressed->SetInteractable(true);
      }
    }
  }
}

void ScrollArea::FollowFocus() {
  const engine::EventSystem* events = engine::EventSystem::current();
  const engine::Selectable* focused = events != nullptr ? events->focusedWidget() : nullptr;
  if (focused == lastFocused) {
    return;  // the wheel or a drag may scroll the focused entry away; only a new focus scrolls back
  }
  // Stored before the checks below, so a focus outside the list is remembered too, and coming back
  // from there to the same entry scrolls to it again.
  lastFocused = focused;
  const engine::GameObject* object = focused != nullptr ? &focused->gameObject() : nullptr;
  // Climbs from the focused widget to its ancestors: it stops at the content for a widget inside
  // the list and ends at null for one elsewhere.
  while (object != nullptr && object != &content->gameObject()) {
    object = object->ParentObject();
  }
  const float pixelsPerUnit = PixelsPerUnit();
  const auto* rect = focused != nullptr ? focused->GetComponent<engine::RectTransform>() : nullptr;
  if (object == nullptr || rect == nullptr || pixelsPerUnit <= 0.0f) {
    return;
  }
  const engine::Rect window = viewport->GetScreenRect();
  const engine::Rect r = rect->GetScreenRect();
  if (r.yMin() < window.yMin()) {
    // With the entry's lower edge at 80, the window's at 100 and 0.5 pixels per unit, the offset
    // grows by 40 units.
    SetOffset(offset() + (window.yMin() - r.yMin()) / pixelsPerUnit);
  } else if (r.yMax() > window.yMax()) {
    SetOffset(offset() - (r.yMax() - window.yMax()) / pixelsPerUnit);
  }
}

// Relies on LateUpdate having checked the thumb, the content and the viewport for null.
void ScrollArea::PlaceThumb() {
  engine::Transform* track = scrollThumb->transform().parent();
  const float total = content->rect().height;
  const bool scrolls = MaxOffset() > 0.0f && total > 0.0f;
  if (track != nullptr && track->gameObject().activeSelf() != scrolls) {
    track->gameObject().SetActive(scrolls);
  }
  if (!scrolls) {
    return;
  }
  // For a list of 2000 units in a window of 500, an offset of 500 gives a top of 0.75 and a bottom
  // of 0.5: a quarter of the track, one quarter down.
  const float top = 1.0f - offset() / total;
  const float bottom = std::max(0.0f, top - viewport->rect().height / total);
  scrollThumb->SetAnchors({0.0f, bottom}, {1.0f, top});
}

void ScrollArea::LateUpdate() {
  if (content == nullptr || viewport == nullptr) {
    return;
  }
  if (scrollThumb != nullptr) {
    PlaceThumb();
  }
  // An entry half out of the window shows its part inside, cut at the window's edge by the viewport's mask,
  // so the list plainly goes on; an entry wholly outside is not drawn and takes no press.
  const engine::Rect window = viewport->GetScreenRect();
  const engine::GameObject& list = content->gameObject();
  for (std::size_t i = 0; i < entries.size() && i < list.ChildCount(); ++i) {
    const auto* rect = list.ChildObject(i).GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
      continue;
    }
    const engine::Rect r = rect->GetScreenRect();
    // The comparisons are strict, so an entry that merely touches the window's edge counts as
    // outside.
    const bool seen = r.yMax() > window.yMin() && r.yMin() < window.yMax();
    for (const Entry& entry : entries[i]) {
      entry.graphic->SetAlpha(seen ? 1.0f : 0.0f);
      entry.graphic->raycastTarget = seen && entry.raycastTarget;
    }
  }
}

}  // namespace game
