// Slider values, rounding and dragging.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Keeps a number within a range and turns pointer drags and sideways keys into changes of it. The
// value setters, the range setters, drags and key steps all end in Set, which constrains the
// number, stores it, moves the fill and handle anchors and then notifies. A press records where
// the handle was grabbed, and later drags reuse that offset, so OnPointerDown has to come before
// OnDrag. Fill and handle are held through component handles and looked up again at each use.
ComponentHandle<RectTransform> HandleOf(RectTransform* rect) {
  return rect != nullptr ? ComponentHandle<RectTransform>(rect->gameObject().handle(), rect)
                         : ComponentHandle<RectTransform>();
}
}  // namespace

void Slider::SetMinValue(float min) {
  minValue_ = min;
  Set(value_, true);
  // Needed even when the value stays: raising the minimum from 0 to 5 with value 5 and maximum 10
  // moves the fraction from 0.5 to 0.
  UpdateVisuals();
}

void Slider::SetMaxValue(float max) {
  maxValue_ = max;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
  wholeNumbers_ = wholeNumbers;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetValue(float value) {
  Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

float Slider::Constrain(float value) const {
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  // The bounds were sorted first because std::clamp needs lo <= hi; NaN would pass through it, so
  // it becomes the lower bound.
  float v = std::isnan(value) ? lo : std::clamp(value, lo, hi);
  if (wholeNumbers_) {
    v = Mathf::RoundHalfEven(v);
    // Rounding must not leave the range when it holds a whole number (a range of 0.5..2.5 gives 1 or 2).
    const float wholeLo = std::ceil(lo);
    const float wholeHi = std::floor(hi);
    // A range such as 0.2..0.8 gives 1 and 0 here, which std::clamp must not receive.
    if (wholeLo <= wholeHi) {
      v = std::clamp(v, wholeLo, wholeHi);
    }
  }
  return v;
}

void Slider::Set(float value, bool notify) {
  const float constrained = Constrain(value);
  // Stopping on an equal value also ends the recursion when a change handler sets the same value
  // again.
  if (constrained == value_) {
    return;
  }
  value_ = constrained;
  UpdateVisuals();
  if (notify) {
    onValueChanged.Invoke(value_);
  }
}

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) {
    return 0.0f;
  }
  // Also works with the ends swapped: value 8 from 10 to 0 gives -2 / -10 = 0.2.
  return Mathf::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float fraction) {
  SetValue(minValue_ + (maxValue_ - minValue_) * Mathf::Clamp01(fraction));
}

void Slider::SetFillRect(RectTransform* fill) {
  fillRect_ = HandleOf(fill);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  handleRect_ = HandleOf(handle);
  UpdateVisuals();
}

bool Slider::OnMoveSideways(int sideways) {
  if (axis() != 0 || !IsInteractable()) {
    return false;
  }
  float step = (maxValue_ - minValue_) * 0.1f;
  if (wholeNumbers_) {
    // A range of 0..25 steps by 3 (2.5 rounded away from zero), and 0..4 by 1, since 0.4 would
    // round to no step.
    step = std::max(1.0f, std::round(step));
  }
  SetValue(value_ + step * static_cast<float>(reversed() ? -sideways : sideways));
  // True even at the end of the range, so the focus stays on the slider.
  return true;
}

int Slider::axis() const {
  return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
  return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
  const int a = axis();
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    Vector2 min(0.0f);
    Vector2 max(1.0f);
    if (reversed()) {
      // At n = 0.25 a reversed fill spans 0.75 to 1, growing from the far end.
      min[a] = 1.0f - n;
    } else {
      max[a] = n;
    }
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vector2 min(0.0f);
    Vector2 max(1.0f);
    min[a] = max[a] = reversed() ? 1.0f - n : n;
    handle->SetAnchors(min, max);
  }
}

const RectTransform* Slider::DragArea() const {
  if (const RectTransform* handle = handleRect_.Get()) {
    if (const GameObject* parent = handle->gameObject().ParentObject()) {
      if (const RectTransform* area = parent->GetComponent<RectTransform>()) {
        return area;
      }
    }
  }
  if (const RectTransform* fill = fillRect_.Get()) {
    if (const GameObject* parent = fill->gameObject().ParentObject()) {
      if (const RectTransform* area = parent->GetComponent<RectTransform>()) {
        return area;
      }
    }
  }
  return GetComponent<RectTransform>();
}

void Slider::OnPointerDown(const Vector2& screenPoint) {
  Selectable::OnPointerDown(screenPoint);
  grabOffset_ = Vector2(0.0f);
  if (const RectTransform* handle = handleRect_.Get()) {
    const Rect handleOnScreen = handle->GetScreenRect();
    if (handleOnScreen.Contains(screenPoint)) {
      // Pressing 4 pixels right of the handle's centre stores 4, which UpdateDrag subtracts, so
      // the handle does not jump to the pointer.
      grabOffset_ = screenPoint - handleOnScreen.center();
    }
  }
  UpdateDrag(screenPoint);
}

void Slider::OnDrag(const Vector2& screenPoint) {
  UpdateDrag(screenPoint);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::UpdateDrag(const Vector2& screenPoint) {
  const RectTransform* area = DragArea();
  if (area == nullptr) {
    return;
  }
  const Rect onScreen = area->GetScreenRect();
  const int a = axis();
  const float length = onScreen.size()[a];
  if (length <= 0.0f) {
    return;
  }
  const Vector2 pointer = screenPoint - grabOffset_;
  // With the area starting at 200 and 400 long, a pointer at 300 gives 0.25, or 0.75 when
  // reversed.
  float fraction = Mathf::Clamp01((pointer[a] - onScreen.min()[a]) / length);
  if (reversed()) {
    fraction = 1.0f - fraction;
  }
  SetNormalizedValue(fraction);
}

}  // namespace engine
