// Pointer dispatch to user-interface widgets.
#include "engine/ui/EventSystem.h"

#include <cassert>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/BackKeyTaker.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
thread_local EventSystem* currentSystem = nullptr;

Vector2 PointerPosition() {
  const Vector3 p = Input::mousePosition();
  return Vector2(p.x, p.y);
}
}  // namespace

EventSystem::EventSystem(Runtime& runtime) : runtime_(&runtime) {
  assert(currentSystem == nullptr && "one event system at a time");
  currentSystem = this;
  runtime.SetUiDispatcher(this);
}

EventSystem::~EventSystem() {
  // The runtime may be gone or replaced by now, so runtime_ is dereferenced only after it proves
  // to be the current one.
  if (Runtime::Exists() && &Runtime::Current() == runtime_) {
    runtime_->SetUiDispatcher(nullptr);
  }
  if (currentSystem == this) {
    currentSystem = nullptr;
  }
}

EventSystem* EventSystem::current() {
  return currentSystem;
}

Selectable* EventSystem::pressedWidget() const {
  // A widget that was switched off (or made non-interactable) meanwhile has dropped the press for good.
  Selectable* widget = pressed_.Get();
  return widget != nullptr && widget->isActiveAndEnabled() && widget->isPressed() ? widget : nullptr;
}

// Walks canvases and their graphics from last drawn to first, so the first hit is the top-most.
// Both scratch lists are refilled on each call.
Graphic* EventSystem::RaycastTopmost(const Vector2& screenPoint) const {
  Canvas::CollectDrawOrder(canvases_);
  for (auto c = canvases_.rbegin(); c != canvases_.rend(); ++c) {
    graphics_.clear();
    (*c)->gameObject().GetComponentsInChildren<Graphic>(graphics_);
    // Later in the hierarchy is drawn later, so it is on top.
    for (auto g = graphics_.rbegin(); g != graphics_.rend(); ++g) {
      Graphic* graphic = *g;
      if (!graphic->raycastTarget || !graphic->enabled()) {
        continue;
      }
      const RectTransform* rect = graphic->rectTransform();
      // A graphic whose masks do not admit the point is passed over, and the search goes on
      // beneath it.
      if (rect != nullptr && rect->GetScreenRect().Contains(screenPoint) &&
          RectMask::Admits(graphic->gameObject(), screenPoint)) {
        return graphic;
      }
    }
  }
  return nullptr;
}

// Climbs from the graphic towards the root, so a label inside a button leads to the button.
// Interactability is not checked here: a non-interactable widget is still returned, and Press then
// refuses it instead of trying an ancestor.
Selectable* EventSystem::WidgetFor(const Graphic& graphic) {
  for (const GameObject* o = &graphic.gameObject(); o != nullptr; o = o->ParentObject()) {
    for (const auto& component : o->components()) {
      auto* widget = dynamic_cast<Selectable*>(component.get());
      if (widget != nullptr && widget->isActiveAndEnabled()) {
        return widget;
      }
    }
  }
  return nullptr;
}

bool EventSystem::IsPointerOverUI() const {
  return IsPointerOverUI(PointerPosition());
}

bool EventSystem::IsPointerOverUI(const Vector2& screenPoint) const {
  return RaycastTopmost(screenPoint) != nullptr;
}

void EventSystem::ProcessInput(Runtime& /*runtime*/) {
  pressConsumed_ = false;
  // Ownership ends one frame after the release, so per-frame steps in the release frame still see
  // the pointer as the interface's.
  if (releasedLastFrame_) {
    pointerOwned_ = false;
    releasedLastFrame_ = false;
  }
  const Vector2 point = PointerPosition();
  const bool down = Input::GetMouseButtonDown(0);
  const bool held = Input::GetMouseButton(0);
  const bool up = Input::GetMouseButtonUp(0);
  if (down) {
    navigation_.HideFocus();
  }
  // Pressing first, as the other branch does, would let this frame's release end the new press.
  if (down && up && held) {
    // The old press ended and a new one began within the frame.
    Release(point);
    Press(point);
  } else {
    if (down) {
      Press(point);
    }
    if (held) {
      Drag(point);
    }
    if (up) {
      Release(point);
    }
  }
  // Keys come after the pointer, so a press that hid the focus above already counts for them.
  navigation_.Process();
  BackKeyTaker::Dispatch();
}

void EventSystem::Press(const Vector2& point) {
  pressed_ = ComponentHandle<Selectable>();
  Graphic* hit = RaycastTopmost(point);
  pressConsumed_ = hit != nullptr;
  pointerOwned_ = pressConsumed_;
  // Cancels the pending end of ownership when a new press directly follows a release; otherwise
  // the next frame would drop ownership while the button is held.
  releasedLastFrame_ = false;
  lastPointer_ = point;
  Selectable* widget = hit != nullptr ? WidgetFor(*hit) : nullptr;
  // The consumed and owned flags stay set here, so a graphic without a usable widget still blocks
  // the press.
  if (widget == nullptr || !widget->IsInteractable()) {
    return;
  }
  pressed_ = ComponentHandle<Selectable>(widget->gameObject().handle(), widget);
  widget->OnPointerDown(point);
}

void EventSystem::Drag(const Vector2& point) {
  // Also skips the frame of the press itself, since Press has just stored this point.
  if (point == lastPointer_) {
    return;
  }
  lastPointer_ = point;
  Selectable* widget = pressedWidget();
  if (widget != nullptr && widget->IsInteractable()) {
    widget->OnDrag(point);
  }
}

void EventSystem::Release(const Vector2& point) {
  // Set even when no widget holds the press, so ownership taken by a plain covering graphic ends
  // too.
  releasedLastFrame_ = true;
  Selectable* widget = pressedWidget();
  // Cleared before the callbacks, so pressedWidget() is already none while they run.
  pressed_ = ComponentHandle<Selectable>();
  if (widget == nullptr) {
    return;
  }
  // Delivers the last stretch of movement before the release, so a dragged widget ends at the
  // release point.
  if (point != lastPointer_ && widget->IsInteractable()) {
    lastPointer_ = point;
    widget->OnDrag(point);
  }
  widget->OnPointerUp(point);
  Graphic* hit = RaycastTopmost(point);
  // Checked after OnPointerUp, so a widget made non-interactable by that call gets no click.
  if (hit != nullptr && WidgetFor(*hit) == widget && widget->IsInteractable()) {
    widget->OnPointerClick(point);
  }
}

}  // namespace engine
